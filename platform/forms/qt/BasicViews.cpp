// Widgets of the intrinsic controls: labels, text and combo boxes, lists, buttons,
// frames, pictures, the 3-D panel, range controls and the file-system lists.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
#include <filesystem>
#include <string_view>

#include "platform/forms/Bars.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Containers.h"
#include "platform/forms/FileLists.h"
#include "platform/forms/Lists.h"
#include "platform/forms/TextControls.h"
#include "platform/forms/qt/ControlView.h"
#include "platform/forms/qt/GuardedApplication.h"
#include "platform/forms/qt/QtFormWindow.h"

namespace m44::forms::qt {
namespace {

// "&Name:" shows as "Name:" where the widget has no mnemonics of its own; "&&" is one '&'.
QString PlainCaption(const std::string& caption) {
    std::string out;
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size()) {
            ++i;
            out += caption[i];
            continue;
        }
        out += caption[i];
    }
    return ToQt(out);
}

template <class C, class W>
class TypedView : public ControlView {
  public:
    TypedView(Control& c, QWidget* parent, QtFormWindow& win, W* w) : ControlView(c, win), w_(w) {
        (void)parent;
        SetWidget(w);
    }

  protected:
    C& model() const { return static_cast<C&>(control()); }
    W* w_;
};

// Text in the classic symbol font stands for its glyphs, not its letters: the row marker
// "8" is the small right-pointing triangle of menus, "3" to "6" the scroll arrows and "r"
// the close cross. They are shown as the same shapes from an ordinary font.
QString SymbolText(const Control& c, QString text) {
    if (QString::fromStdString(c.Font().Name).trimmed().compare("Marlett", Qt::CaseInsensitive))
        return text;
    static const std::pair<QChar, QChar> kGlyphs[] = {{'3', QChar(0x25C0)}, {'4', QChar(0x25B6)},
                                                      {'5', QChar(0x25B2)}, {'6', QChar(0x25BC)},
                                                      {'8', QChar(0x25B8)}, {'r', QChar(0x00D7)}};
    for (QChar& ch : text)
        for (const auto& [from, to] : kGlyphs)
            if (ch == from) ch = to;
    return text;
}

class LabelView : public TypedView<Label, QLabel> {
  public:
    LabelView(Control& c, QWidget* p, QtFormWindow& win) : TypedView(c, p, win, new QLabel(p)) {}
    bool ClicksFromMouse() const override { return true; }
    void SyncContent() override {
        w_->setText(SymbolText(model(), PlainCaption(model().Caption())));
        // A label that does not size itself breaks its caption at words, as the classic one.
        w_->setWordWrap(model().WordWrap() || !model().AutoSize());
        const Qt::Alignment h = model().Alignment() == vbRightJustify ? Qt::AlignRight
                                : model().Alignment() == vbCenter     ? Qt::AlignHCenter
                                                                      : Qt::AlignLeft;
        w_->setAlignment(h | Qt::AlignTop);
        w_->setFrameShape(model().BorderStyle() ? QFrame::Panel : QFrame::NoFrame);
        w_->setFrameShadow(QFrame::Sunken);
        // The frame here shades its inside a little darker than the window, where the
        // classic frame is the window's own colour; a label left in the window's colour lets
        // the frame show through rather than leave a lighter box around its text.
        const Control* in = model().Container();
        const bool onFrame = in && std::string_view(in->TypeName()) == "Frame";
        w_->setAutoFillBackground(model().BackStyle() == 1 &&
                                  !(onFrame && model().BackColor() == vbButtonFace));
    }
};

// Typed characters go to the model, which applies KeyPress, MaxLength and Locked.
int AsciiOf(QKeyEvent* e) {
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return 0;
    if (e->key() == Qt::Key_Backspace) return vbKeyBack;
    const QString t = e->text();
    if (t.size() != 1) return 0;
    const int ch = t.at(0).unicode();
    return (ch >= 32 && ch < 127) ? ch : 0;
}

class LineEditView : public TypedView<TextBox, QLineEdit> {
  public:
    LineEditView(Control& c, QWidget* p, QtFormWindow& win)
        : TypedView(c, p, win, new QLineEdit(p)) {
        ConnectGuarded(w_, &QLineEdit::textEdited, this, [this](const QString& t) {
            if (!syncing()) model().UserSetText(FromQt(t));
        });
        ConnectGuarded(w_, &QLineEdit::cursorPositionChanged, this, [this] { Selection(); });
        ConnectGuarded(w_, &QLineEdit::selectionChanged, this, [this] { Selection(); });
    }
    void SyncContent() override {
        TextBox& t = model();
        if (w_->text() != ToQt(t.Text())) w_->setText(ToQt(t.Text()));
        w_->setReadOnly(t.Locked());
        w_->setMaxLength(t.MaxLength() > 0 ? t.MaxLength() : 32767);
        w_->setEchoMode(t.PasswordChar().empty() ? QLineEdit::Normal : QLineEdit::Password);
        w_->setAlignment(t.Alignment() == vbRightJustify ? Qt::AlignRight
                         : t.Alignment() == vbCenter     ? Qt::AlignHCenter
                                                         : Qt::AlignLeft);
        const int start = QtOffset(t.Text(), t.SelStart());
        if (t.SelLength() > 0)
            w_->setSelection(start, QtOffset(t.Text(), t.SelStart() + t.SelLength()) - start);
        else
            w_->setCursorPosition(start);
    }
    bool HandleKey(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Delete) {
            model().UserKeyCode(vbKeyDelete);
            return true;
        }
        const int a = AsciiOf(e);
        if (!a) return ControlView::HandleKey(e);
        model().UserKey(a);
        return true;
    }

  private:
    void Selection() {
        if (syncing()) return;
        const QString text = w_->text();
        if (w_->hasSelectedText()) {
            const int start = ModelOffset(text, w_->selectionStart());
            model().UserSelect(start, ModelOffset(text, w_->selectionEnd()) - start);
        } else {
            model().UserSelect(ModelOffset(text, w_->cursorPosition()), 0);
        }
    }
};

std::string ToCrLf(const QString& s) {
    std::string out;
    for (char c : FromQt(s)) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

class MultiLineView : public TypedView<TextBox, QPlainTextEdit> {
  public:
    MultiLineView(Control& c, QWidget* p, QtFormWindow& win)
        : TypedView(c, p, win, new QPlainTextEdit(p)) {
        ConnectGuarded(w_, &QPlainTextEdit::textChanged, this, [this] {
            if (!syncing()) model().UserSetText(ToCrLf(w_->toPlainText()));
        });
    }
    bool WantsEnter() const override { return true; }
    void SyncContent() override {
        TextBox& t = model();
        QString text = ToQt(t.Text());
        text.remove('\r');
        if (w_->toPlainText() != text) w_->setPlainText(text);
        w_->setReadOnly(t.Locked());
        w_->setVerticalScrollBarPolicy((t.ScrollBars() & 2) ? Qt::ScrollBarAlwaysOn
                                                            : Qt::ScrollBarAsNeeded);
        w_->setLineWrapMode((t.ScrollBars() & 1) ? QPlainTextEdit::NoWrap
                                                 : QPlainTextEdit::WidgetWidth);
    }
    bool HandleKey(QKeyEvent* e) override {
        // Enter is a key typed like any other: a line break where the caret is.
        const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
        const int a = enter ? vbKeyReturn : AsciiOf(e);
        if (!a) return ControlView::HandleKey(e);
        // Typing goes through the model's KeyPress and length rules.
        // The model's text keeps its "\r"; the widget's has none.
        QTextCursor cur = w_->textCursor();
        const QString shown = w_->toPlainText();
        const auto modelAt = [&](int qt) {
            const int lines = static_cast<int>(shown.left(qt).count('\n'));
            return ModelOffset(shown, qt) + lines;
        };
        const int start = modelAt(cur.selectionStart());
        model().UserSelect(start, modelAt(cur.selectionEnd()) - start);
        model().UserKey(a);
        Sync();
        std::string plain = model().Text();
        const int caret = model().SelStart();
        int crs = 0;
        for (int i = 0; i < caret && i < static_cast<int>(plain.size()); ++i)
            crs += plain[static_cast<std::size_t>(i)] == '\r' ? 1 : 0;
        std::erase(plain, '\r');
        QTextCursor after = w_->textCursor();
        after.setPosition(std::min<int>(QtOffset(plain, caret - crs), w_->toPlainText().size()));
        w_->setTextCursor(after);
        return true;
    }
};

// A push button that marks its focus with a dotted frame inside, as the classic buttons do:
// the style outlines the default button the same with the focus or without, so the focus
// would not show on it.
class FocusMarkedButton : public QPushButton {
  public:
    using QPushButton::QPushButton;

  protected:
    void paintEvent(QPaintEvent* e) override {
        QPushButton::paintEvent(e);
        if (!hasFocus()) return;
        QPainter p(this);
        p.setPen(QPen(palette().color(QPalette::ButtonText), 1, Qt::DotLine));
        p.drawRect(rect().adjusted(4, 4, -5, -5));
    }
};

class ButtonView : public TypedView<CommandButton, QPushButton> {
  public:
    ButtonView(Control& c, QWidget* p, QtFormWindow& win)
        : TypedView(c, p, win, new FocusMarkedButton(p)) {
        w_->setAutoDefault(false);
        ConnectGuarded(w_, &QPushButton::clicked, this, [this] {
            if (!syncing()) model().UserClick();
        });
    }
    void SyncContent() override {
        w_->setText(ToQt(model().Caption()));
        w_->setDefault(model().Default());
        w_->setIcon(LoadIcon(model().Picture()));
    }
    bool HandleKey(QKeyEvent* e) override {
        if (e->key() != Qt::Key_Space) return ControlView::HandleKey(e);
        model().UserKey(vbKeySpace);
        return true;
    }
};

// A check box or option button taller than a line breaks its caption at words, as the
// classic multi-line buttons do; one line tall, the caption stays on its line.
QString ButtonText(const QAbstractButton& w, const std::string& caption) {
    const QString text = ToQt(caption);
    const QFontMetrics fm(w.font());
    const int room = w.width() - 13 - 5;
    if (w.height() < 2 * fm.lineSpacing() || fm.horizontalAdvance(PlainCaption(caption)) <= room)
        return text;
    QStringList lines;
    QString line;
    for (const QString& word : text.split(' ', Qt::SkipEmptyParts)) {
        const QString wider = line.isEmpty() ? word : line + ' ' + word;
        if (!line.isEmpty() && fm.horizontalAdvance(PlainCaption(FromQt(wider))) > room) {
            lines << line;
            line = word;
        } else {
            line = wider;
        }
    }
    if (!line.isEmpty()) lines << line;
    return lines.join('\n');
}

class CheckView : public TypedView<CheckBox, QCheckBox> {
  public:
    CheckView(Control& c, QWidget* p, QtFormWindow& win) : TypedView(c, p, win, new QCheckBox(p)) {
        ConnectGuarded(w_, &QCheckBox::clicked, this, [this] {
            if (syncing()) return;
            model().UserClick();
            Sync();  // the model decides the state
        });
    }
    // Space is the model's to take (it ticks the box, after the form's preview): the widget
    // given it too would tick the box back on the key's release.
    bool HandleKey(QKeyEvent* e) override {
        if (e->key() != Qt::Key_Space || e->modifiers() != Qt::NoModifier)
            return ControlView::HandleKey(e);
        model().UserKey(vbKeySpace);
        Sync();
        return true;
    }
    void SyncContent() override {
        w_->setText(ButtonText(*w_, model().Caption()));
        w_->setTristate(model().Value() == vbGrayed);
        w_->setCheckState(model().Value() == vbChecked  ? Qt::Checked
                          : model().Value() == vbGrayed ? Qt::PartiallyChecked
                                                        : Qt::Unchecked);
    }
};

class OptionView : public TypedView<OptionButton, QRadioButton> {
  public:
    OptionView(Control& c, QWidget* p, QtFormWindow& win)
        : TypedView(c, p, win, new QRadioButton(p)) {
        w_->setAutoExclusive(false);  // the model keeps the group
        ConnectGuarded(w_, &QRadioButton::clicked, this, [this] {
            if (syncing()) return;
            model().UserClick();
            Sync();
        });
    }
    void SyncContent() override {
        w_->setText(ButtonText(*w_, model().Caption()));
        w_->setChecked(model().Value());
    }
};

// A frame's box; a frame without a border draws none (the style's flat group box still draws
// one), so that frames laid side by side or over one another to group controls show only
// the controls, as the classic borderless frame does.
class FrameBox : public QGroupBox {
  public:
    using QGroupBox::QGroupBox;
    bool borderless = false;

  protected:
    void paintEvent(QPaintEvent* e) override {
        if (!borderless) QGroupBox::paintEvent(e);
    }
};

class FrameView : public TypedView<Frame, FrameBox> {
  public:
    FrameView(Control& c, QWidget* p, QtFormWindow& win) : TypedView(c, p, win, new FrameBox(p)) {}
    bool ClicksFromMouse() const override { return true; }
    void SyncContent() override {
        // A frame without a border shows no caption either, as the classic frame: such a
        // frame is a page of a tab strip, whose tab carries the name.
        w_->setTitle(model().BorderStyle() == 0 ? QString() : Title());
        w_->setFlat(model().BorderStyle() == 0);
        w_->borderless = model().BorderStyle() == 0;
        w_->update();
    }

  private:
    // A caption's leading blanks make room for a check box laid on the frame's top edge.
    // The classic font's blank is wider than the one here, so the blanks are widened until
    // the text clears every control on that edge; otherwise the box covers the first letter.
    QString Title() const {
        const std::string& caption = model().Caption();
        const std::size_t text = caption.find_first_not_of(' ');
        if (text == 0 || text == std::string::npos) return ToQt(caption);
        int clear = 0;  // pixels from the frame's left edge that the text must start past
        for (const Control* c : model().Parent()->Controls()) {
            if (c->Container() != &model() || !c->Visible()) continue;
            if (Px(c->Top()) > w_->fontMetrics().height()) continue;
            clear = std::max(clear, Px(c->Left() + c->Width()) + 2);
        }
        QString title = ToQt(caption);
        if (clear == 0) return title;
        QStyleOptionGroupBox opt;
        opt.initFrom(w_);
        opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        opt.textAlignment = w_->alignment();
        const QString body = ToQt(caption.substr(text));
        for (int blanks = static_cast<int>(text); blanks < 64; ++blanks) {
            title = QString(blanks, QLatin1Char(' ')) + body;
            opt.text = title;
            const QRect label = w_->style()->subControlRect(QStyle::CC_GroupBox, &opt,
                                                            QStyle::SC_GroupBoxLabel, w_);
            const int start = label.left() + w_->fontMetrics().horizontalAdvance(
                                                 QString(blanks, QLatin1Char(' ')));
            if (start >= clear) break;
        }
        return title;
    }
};

// A picture label that also paints the outlines drawn on a picture box.
class PictureLabel : public QLabel {
  public:
    PictureLabel(QWidget* p, Control& m) : QLabel(p), m_(m) {}
    void paintEvent(QPaintEvent* e) override {
        QLabel::paintEvent(e);
        if (hasFocus()) {
            // A picture box with the keys is outlined at its edge, in the highlight colour:
            // a plain line, so that what it draws inside (a calendar's days) keeps its colours.
            QPainter g(this);
            g.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
            g.setBrush(Qt::NoBrush);
            g.drawRect(rect().adjusted(0, 0, -1, -1));
        }
        auto* pb = dynamic_cast<PictureBox*>(&m_);
        if (!pb || (pb->Boxes().empty() && pb->Fills().empty() && pb->Texts().empty())) return;
        QPainter g(this);
        // Twips to pixels from the control's top left, where the model counts mouse
        // positions too.
        const QPoint o(0, 0);
        for (const PictureBox::FilledBox& f : pb->Fills())
            g.fillRect(QRect(o.x() + f.left / 15, o.y() + f.top / 15, f.width / 15, f.height / 15),
                       ToQColor(f.color));
        for (const PictureBox::OutlineBox& b : pb->Boxes()) {
            QPen pen(ToQColor(b.color));
            pen.setWidth(b.lineWidth);
            pen.setJoinStyle(Qt::MiterJoin);
            g.setPen(pen);
            g.setBrush(Qt::NoBrush);
            // The pen is centred on the outline.
            g.drawRect(QRect(o.x() + b.left / 15, o.y() + b.top / 15, b.width / 15, b.height / 15));
        }
        for (const PictureBox::DrawnText& t : pb->Texts()) {
            QFont f = font();
            f.setBold(t.bold);
            g.setFont(f);
            g.setPen(ToQColor(t.color));
            const QFontMetrics fm(f);
            g.drawText(QPoint(o.x() + t.left / 15, o.y() + t.top / 15 + fm.ascent()), ToQt(t.text));
        }
    }

  protected:
    void focusInEvent(QFocusEvent* e) override {
        QLabel::focusInEvent(e);
        update();
    }
    void focusOutEvent(QFocusEvent* e) override {
        QLabel::focusOutEvent(e);
        update();
    }

  private:
    Control& m_;
};

class PictureView : public ControlView {
  public:
    PictureView(Control& c, QWidget* p, QtFormWindow& win)
        : ControlView(c, win), label_(new PictureLabel(p, c)) {
        SetWidget(label_);
    }
    bool ClicksFromMouse() const override { return true; }
    void SyncContent() override {
        std::string pic;
        bool stretch = true;
        if (auto* pb = dynamic_cast<PictureBox*>(&control())) {
            pic = pb->Picture();
            label_->setFrameShape(pb->BorderStyle() ? QFrame::Panel : QFrame::NoFrame);
            label_->setFrameShadow(QFrame::Sunken);
            label_->setAutoFillBackground(true);
            // A picture box takes the focus like any control (a click or Tab), so that its
            // keys and focus events reach the form; it frames itself while it has them.
            label_->setFocusPolicy(pb->TabStop() && pb->Enabled() ? Qt::StrongFocus : Qt::NoFocus);
            stretch = false;
        } else if (auto* im = dynamic_cast<Image*>(&control())) {
            pic = im->Picture();
            stretch = im->Stretch();
        }
        QPixmap px(ToQt(pic));
        if (px.isNull()) px = LoadIcon(pic).pixmap(32, 32);
        label_->setScaledContents(stretch);
        label_->setPixmap(px);
        label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label_->update();
    }

  private:
    QLabel* label_;
};

// The 3-D panel: bevels, a caption placed by Alignment, and a flood bar when asked.
class PanelWidget : public QWidget {
  public:
    explicit PanelWidget(QWidget* p, Panel3D& m) : QWidget(p), m_(m) {}
    void paintEvent(QPaintEvent*) override {
        QPainter g(this);
        g.fillRect(rect(), ToQColor(m_.BackColor()));
        if (m_.FloodType() != 0 && m_.FloodPercent() > 0) {
            QRect r = rect().adjusted(2, 2, -2, -2);
            r.setWidth(r.width() * m_.FloodPercent() / 100);
            g.fillRect(r, ToQColor(m_.FloodColor()));
        }
        auto bevel = [&](int kind, int inset) {
            if (kind == 0) return;
            QRect r = rect().adjusted(inset, inset, -1 - inset, -1 - inset);
            const QColor light(255, 255, 255), dark(128, 128, 128);
            g.setPen(kind == 2 ? light : dark);
            g.drawLine(r.topLeft(), r.topRight());
            g.drawLine(r.topLeft(), r.bottomLeft());
            g.setPen(kind == 2 ? dark : light);
            g.drawLine(r.bottomLeft(), r.bottomRight());
            g.drawLine(r.topRight(), r.bottomRight());
        };
        bevel(m_.BevelOuter(), 0);
        bevel(m_.BevelInner(), m_.BevelWidth() + 1);
        g.setPen(ToQColor(m_.ForeColor()));
        const int a = m_.Alignment();
        Qt::Alignment al = (a % 3 == 0   ? Qt::AlignLeft
                            : a % 3 == 1 ? Qt::AlignRight
                                         : Qt::AlignHCenter);
        al |= (a / 3 == 0 ? Qt::AlignTop : a / 3 == 1 ? Qt::AlignBottom : Qt::AlignVCenter);
        QString text = PlainCaption(m_.Caption());
        if (m_.FloodType() != 0 && text.isEmpty()) text = QString::number(m_.FloodPercent()) + "%";
        g.drawText(rect().adjusted(4, 2, -4, -2), static_cast<int>(al) | Qt::TextWordWrap, text);
    }

  private:
    Panel3D& m_;
};

class PanelView : public ControlView {
  public:
    PanelView(Control& c, QWidget* p, QtFormWindow& win) : ControlView(c, win) {
        SetWidget(new PanelWidget(p, static_cast<Panel3D&>(c)));
    }
    bool ClicksFromMouse() const override { return true; }
    void SyncContent() override { widget()->update(); }
};

class ComboView : public TypedView<ComboBox, QComboBox> {
  public:
    ComboView(Control& c, QWidget* p, QtFormWindow& win) : TypedView(c, p, win, new QComboBox(p)) {
        UseClassicRows(w_);
        w_->setInsertPolicy(QComboBox::NoInsert);
        ConnectGuarded(w_, QOverload<int>::of(&QComboBox::activated), this, [this](int i) {
            if (syncing()) return;
            model().UserSelect(i);
            Sync();
        });
        ConnectGuarded(w_, &QComboBox::editTextChanged, this, [this](const QString& t) {
            if (syncing() || !w_->lineEdit() || !w_->lineEdit()->hasFocus()) return;
            // An entry taken from the list puts its text into the edit line before the
            // combo reports the choice (activated): that is a Click of the list, not typed
            // text, and must not raise Change ahead of it.
            const int shown = w_->currentIndex();
            if (shown >= 0 && shown != model().ListIndex() && w_->itemText(shown) == t) return;
            model().UserSetText(FromQt(t));
        });
        // Open, the list is searched by what is typed, editable or not.
        SearchOpenListByModel(
            w_, c, [this](QKeyEvent* e) { OpenListKey(e); },
            [this](bool back) {
                if (Form* f = model().Parent()) f->TabNext(back);
                FollowFocusLater();
            });
    }
    void SyncContent() override {
        ComboBox& m = model();
        w_->setEditable(m.Style() != vbComboDropDownList);
        // Typing is the model's (KeyPress, MaxLength), and so is the completion below: Qt's
        // own would put a text into the edit line that the model never typed.
        if (w_->completer()) w_->setCompleter(nullptr);
        QStringList items;
        for (int i = 0; i < m.ListCount(); ++i) items << ToQt(m.List(i));
        QStringList current;
        for (int i = 0; i < w_->count(); ++i) current << w_->itemText(i);
        if (current != items) {
            w_->clear();
            w_->addItems(items);
        }
        w_->setCurrentIndex(m.ListIndex());
        QLineEdit* edit = w_->isEditable() ? w_->lineEdit() : nullptr;
        if (!edit) return;
        if (w_->currentText() != ToQt(m.Text())) w_->setEditText(ToQt(m.Text()));
        // The caret and the selected completion as the model keeps them, while the user types.
        if (w_->hasFocus() && edit->text() == ToQt(m.Text())) {
            const int start = QtOffset(m.Text(), m.SelStart());
            if (m.SelLength() > 0)
                edit->setSelection(start, QtOffset(m.Text(), m.SelStart() + m.SelLength()) - start);
            else
                edit->setCursorPosition(start);
        }
    }
    bool HandleKey(QKeyEvent* e) override {
        ComboBox& m = model();
        const int a = AsciiOf(e);
        if (!a) return ControlView::HandleKey(e);
        QLineEdit* edit = w_->isEditable() ? w_->lineEdit() : nullptr;
        if (edit) {
            // The model types where the user sees the caret and the selection.
            const QString text = edit->text();
            const bool selected = edit->hasSelectedText();
            const int start =
                ModelOffset(text, selected ? edit->selectionStart() : edit->cursorPosition());
            m.SetSelStart(start);
            m.SetSelLength(selected ? ModelOffset(text, edit->selectionEnd()) - start : 0);
        }
        const std::string before = m.Text();
        const int kept = m.UserKey(a);
        if (edit && kept != 0 && a != vbKeyBack && m.Text() != before) Complete();
        Sync();
        return true;
    }

  private:
    // A key typed into the open list: the model's search of its entries.
    void OpenListKey(QKeyEvent* e) {
        if (const int a = AsciiOf(e)) model().UserKeyInOpenList(a);
        Sync();
    }
    // Text typed up to the end that begins an entry of the list (letter case aside) shows the
    // entry the list completes it to, its rest selected, as the desktop's combo boxes
    // complete: typing on replaces the rest, and Enter or Tab takes the entry as a pick (the
    // model's rule). Text that is an entry already is that entry, never a longer one.
    void Complete() {
        ComboBox& m = model();
        const std::string typed = m.Text();
        if (typed.empty() || m.SelLength() != 0 || m.SelStart() != static_cast<int>(typed.size()))
            return;
        const int i = m.CompletionOf(typed);
        if (i < 0) return;
        const std::string& entry = m.List(i);
        if (m.MaxLength() > 0 && static_cast<int>(entry.size()) > m.MaxLength()) return;
        const std::string shown = typed + entry.substr(typed.size());
        // A handler that takes the entry itself (its own text, letter case and all) keeps
        // the completion selected all the same.
        if (!m.UserSetText(shown) || ToQt(m.Text()).compare(ToQt(shown), Qt::CaseInsensitive) != 0)
            return;
        m.SetSelStart(static_cast<int>(typed.size()));
        m.SetSelLength(static_cast<int>(shown.size() - typed.size()));
    }
};

class ListView_ : public TypedView<ListBox, QListWidget> {
  public:
    ListView_(Control& c, QWidget* p, QtFormWindow& win)
        : TypedView(c, p, win, new FocusFramedView<QListWidget>(p)) {
        UseClassicRows(w_);
        ConnectGuarded(w_, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
            if (syncing()) return;
            model().UserSelect(w_->row(it), HeldShift());
            Sync();
        });
        ConnectGuarded(w_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* it) {
            if (!syncing()) model().UserDblClickItem(w_->row(it));
        });
        // The arrow keys choose an entry of a list of one choice as a click on it does (the
        // classic list raises its Click for either). In a list of extended selection they
        // select as a click with the same keys held, in the model the commands read: an arrow
        // selects its entry alone and anchors there, Shift+arrow the entries from the anchor;
        // Ctrl+arrow moves the highlight alone.
        ConnectGuarded(w_, &QListWidget::currentRowChanged, this, [this](int row) {
            if (syncing() || !keyHeld_ || row < 0 || model().Style() != 0 ||
                QGuiApplication::mouseButtons() != Qt::NoButton)
                return;
            if (model().MultiSelect() == 2) {
                const int shift = HeldShift() & (vbShiftMask | vbCtrlMask);
                if (shift != vbCtrlMask) model().UserSelect(row, shift);
                Sync();
                return;
            }
            if (model().MultiSelect() != 0 || row == model().ListIndex()) return;
            model().UserSelect(row);
            Sync();
        });
    }
    bool HandleKey(QKeyEvent* e) override {
        // The space bar ticks the highlighted entry of a list with check boxes as a click
        // on it does; the list's own toggle would pass the model by.
        if (e->key() == Qt::Key_Space && model().Style() == 1 && !e->isAutoRepeat() &&
            !model().Searching()) {
            if (w_->currentRow() >= 0) model().UserSelect(w_->currentRow());
            Sync();
            return true;
        }
        // Typed text searches the entries as every list searches (the model's search, with
        // its interval and rule): the list's own search never runs.
        if (const int a = TypedCharOf(e); a && (a != ' ' || model().Searching())) {
            model().UserKey(a);
            Sync();
            return true;
        }
        return ControlView::HandleKey(e);
    }
    bool FilterEvent(QObject* watched, QEvent* event) override {
        if (watched == w_) {
            if (event->type() == QEvent::KeyPress) keyHeld_ = true;
            if (event->type() == QEvent::KeyRelease || event->type() == QEvent::FocusOut)
                keyHeld_ = false;
        }
        return ControlView::FilterEvent(watched, event);
    }
    void SyncContent() override {
        ListBox& m = model();
        UseRowSelection(w_, m.MultiSelect() != 0, m.MultiSelect() == 2);
        if (w_->count() != m.ListCount()) {
            w_->clear();
            for (int i = 0; i < m.ListCount(); ++i) w_->addItem(ToQt(m.List(i)));
        }
        for (int i = 0; i < m.ListCount(); ++i) {
            QListWidgetItem* it = w_->item(i);
            it->setText(ToQt(m.List(i)));
            if (m.Style() == 1) {
                it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
                it->setCheckState(m.Selected(i) ? Qt::Checked : Qt::Unchecked);
            } else {
                it->setSelected(m.Selected(i));
            }
        }
        if (m.ListIndex() >= 0) w_->setCurrentRow(m.ListIndex(), QItemSelectionModel::NoUpdate);
    }

  private:
    bool keyHeld_ = false;
};

class ProgressView : public TypedView<ProgressBar, QProgressBar> {
  public:
    ProgressView(Control& c, QWidget* p, QtFormWindow& win)
        : TypedView(c, p, win, new QProgressBar(p)) {
        w_->setTextVisible(false);
    }
    void SyncContent() override {
        w_->setRange(model().Min(), model().Max());
        w_->setValue(model().Value());
    }
};

class SliderView : public TypedView<Slider, QSlider> {
  public:
    SliderView(Control& c, QWidget* p, QtFormWindow& win) : TypedView(c, p, win, new QSlider(p)) {
        w_->setTickPosition(QSlider::TicksBelow);
        ConnectGuarded(w_, &QSlider::valueChanged, this, [this](int v) {
            if (!syncing()) model().UserSlide(v);
        });
    }
    void SyncContent() override {
        Slider& m = model();
        w_->setOrientation(m.Orientation() ? Qt::Vertical : Qt::Horizontal);
        w_->setRange(m.Min(), m.Max());
        w_->setSingleStep(m.SmallChange());
        w_->setPageStep(m.LargeChange());
        w_->setTickInterval(m.TickFrequency());
        w_->setValue(m.Value());
    }
};

class UpDownView : public TypedView<UpDown, QSpinBox> {
  public:
    UpDownView(Control& c, QWidget* p, QtFormWindow& win) : TypedView(c, p, win, new QSpinBox(p)) {
        ConnectGuarded(w_, QOverload<int>::of(&QSpinBox::valueChanged), this, [this](int v) {
            if (syncing()) return;
            if (v > model().Value())
                model().UserUp();
            else if (v < model().Value())
                model().UserDown();
            Sync();
        });
    }
    void SyncContent() override {
        UpDown& m = model();
        w_->setRange(m.Min(), m.Max());
        w_->setSingleStep(m.Increment());
        w_->setWrapping(m.Wrap());
        w_->setValue(m.Value());
    }
};

class ScrollView : public TypedView<ScrollBar, QScrollBar> {
  public:
    ScrollView(Control& c, QWidget* p, QtFormWindow& win)
        : TypedView(c, p, win, new FocusFramed<QScrollBar>(p)) {
        ConnectGuarded(w_, &QScrollBar::valueChanged, this, [this](int v) {
            if (!syncing()) model().UserScroll(v);
        });
    }
    void SyncContent() override {
        ScrollBar& m = model();
        w_->setOrientation(m.Vertical() ? Qt::Vertical : Qt::Horizontal);
        w_->setRange(m.Min(), m.Max());
        w_->setSingleStep(m.SmallChange());
        w_->setPageStep(m.LargeChange());
        w_->setValue(m.Value());
    }
};

class DriveView : public TypedView<DriveListBox, QComboBox> {
  public:
    DriveView(Control& c, QWidget* p, QtFormWindow& win) : TypedView(c, p, win, new QComboBox(p)) {
        UseClassicRows(w_);
        ConnectGuarded(w_, QOverload<int>::of(&QComboBox::activated), this, [this](int i) {
            if (!syncing()) model().UserSelect(i);
        });
    }
    void SyncContent() override {
        w_->clear();
        for (int i = 0; i < model().ListCount(); ++i) w_->addItem(ToQt(model().List(i)));
        w_->setCurrentIndex(model().ListIndex());
    }
};

// The folder list shows the current folder's ancestors (indented) then its sub-folders.
class DirView : public TypedView<DirListBox, QListWidget> {
  public:
    DirView(Control& c, QWidget* p, QtFormWindow& win) : TypedView(c, p, win, new QListWidget(p)) {
        UseClassicRows(w_);
        ConnectGuarded(w_, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
            if (!syncing()) model().UserSelect(it->data(Qt::UserRole).toInt());
        });
        ConnectGuarded(w_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* it) {
            if (!syncing()) model().UserOpen(it->data(Qt::UserRole).toInt());
        });
    }
    void SyncContent() override {
        namespace fs = std::filesystem;
        std::vector<std::string> up;
        for (fs::path p = model().Path();; p = p.parent_path()) {
            up.insert(up.begin(), p == p.root_path() ? p.string() : p.filename().string());
            if (p == p.root_path() || p.empty()) break;
        }
        const int n = static_cast<int>(up.size());
        QStringList rows;
        for (int i = 0; i < n; ++i) rows << QString(i * 2, ' ') + ToQt(up[i]);
        for (int i = 0; i < model().ListCount(); ++i)
            rows << QString(n * 2, ' ') + ToQt(fs::path(model().List(i)).filename().string());
        // A click only moves the selection: the rows are kept as they are, so that the
        // second click of a quick double click lands on the row the first one chose (rows
        // made anew in between would take it as a first click again).
        bool same = w_->count() == rows.size();
        for (int i = 0; same && i < rows.size(); ++i) same = w_->item(i)->text() == rows[i];
        if (!same) {
            w_->clear();
            for (int i = 0; i < rows.size(); ++i) {
                auto* it = new QListWidgetItem(rows[i], w_);
                it->setIcon(LoadIcon(i == n - 1 ? "folder-open" : "folder"));
                it->setData(Qt::UserRole, i - n);  // ancestors below 0, sub-folders from 0
            }
        }
        const int sel = model().ListIndex();
        if (w_->currentRow() != n + sel) w_->setCurrentRow(n + sel);
    }
};

class FileView : public TypedView<FileListBox, QListWidget> {
  public:
    FileView(Control& c, QWidget* p, QtFormWindow& win) : TypedView(c, p, win, new QListWidget(p)) {
        UseClassicRows(w_);
        ConnectGuarded(w_, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
            if (!syncing()) model().UserSelect(w_->row(it));
        });
        ConnectGuarded(w_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* it) {
            if (!syncing()) model().UserDblClickItem(w_->row(it));
        });
    }
    void SyncContent() override {
        w_->clear();
        for (int i = 0; i < model().ListCount(); ++i) w_->addItem(ToQt(model().List(i)));
        w_->setCurrentRow(model().ListIndex());
    }
};

}  // namespace

void RegisterBasicViews() {
    RegisterViewOf<LabelView>("Label");
    RegisterView("TextBox",
                 [](Control& c, QWidget* p, QtFormWindow& w) -> std::unique_ptr<ControlView> {
                     if (static_cast<TextBox&>(c).MultiLine())
                         return std::make_unique<MultiLineView>(c, p, w);
                     return std::make_unique<LineEditView>(c, p, w);
                 });
    RegisterViewOf<ButtonView>("CommandButton");
    RegisterViewOf<CheckView>("CheckBox");
    RegisterViewOf<OptionView>("OptionButton");
    RegisterViewOf<FrameView>("Frame");
    RegisterViewOf<PictureView>("PictureBox");
    RegisterViewOf<PictureView>("Image");
    RegisterViewOf<PanelView>("Panel3D");
    RegisterViewOf<ComboView>("ComboBox");
    RegisterViewOf<ListView_>("ListBox");
    RegisterViewOf<ProgressView>("ProgressBar");
    RegisterViewOf<SliderView>("Slider");
    RegisterViewOf<UpDownView>("UpDown");
    RegisterViewOf<ScrollView>("VScrollBar");
    RegisterViewOf<ScrollView>("HScrollBar");
    RegisterViewOf<DriveView>("DriveListBox");
    RegisterViewOf<DirView>("DirListBox");
    RegisterViewOf<FileView>("FileListBox");
}

}  // namespace m44::forms::qt
