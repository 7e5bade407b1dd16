// The Qt back end of the UI host: windows, modal event loops, pop-up menus, common
// dialogs, the folder browser, timers on the Qt event loop, the clipboard and message boxes.
#include "platform/forms/qt/QtView.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHeaderView>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPixmap>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QSpacerItem>
#include <QStyle>
#include <QTimer>
#include <QTreeView>
#include <QUrl>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <map>

#include "platform/forms/CommonDialog.h"
#include "platform/forms/Form.h"
#include "platform/forms/Grid.h"
#include "platform/forms/Menu.h"
#include "platform/forms/qt/ControlView.h"
#include "platform/forms/qt/GuardedApplication.h"
#include "platform/forms/qt/QtFormWindow.h"
#include "platform/forms/qt/WindowManagerHints.h"

namespace m44::forms::qt {
namespace {

// "Text (*.txt)|*.txt|All|*.*" becomes Qt's "Text (*.txt);;All (*.*)".
QString QtFilter(const CommonDialog& d, QString* selected) {
    QStringList parts;
    const auto pairs = d.FilterPairs();
    for (size_t i = 0; i < pairs.size(); ++i) {
        QString patterns = ToQt(pairs[i].second).replace(';', ' ');
        QString desc = ToQt(pairs[i].first);
        QString entry = desc.contains('(')
                            ? desc.left(desc.indexOf('(')).trimmed() + " (" + patterns + ")"
                            : desc + " (" + patterns + ")";
        parts << entry;
        if (static_cast<int>(i) + 1 == d.FilterIndex) *selected = entry;
    }
    return parts.join(";;");
}

class QtClipboard : public IClipboard {
  public:
    void Clear() override { QGuiApplication::clipboard()->clear(); }
    void SetText(const std::string& text) override {
        QGuiApplication::clipboard()->setText(ToQt(text));
    }
    std::string GetText() const override { return FromQt(QGuiApplication::clipboard()->text()); }
    void SetImage(const std::vector<std::uint8_t>& bytes) override {
        QImage img;
        img.loadFromData(bytes.data(), static_cast<int>(bytes.size()));
        QGuiApplication::clipboard()->setImage(img);
    }
    std::vector<std::uint8_t> GetImage() const override {
        QImage img = QGuiApplication::clipboard()->image();
        if (img.isNull()) return {};
        QByteArray data;
        QBuffer buf(&data);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, "PNG");
        return std::vector<std::uint8_t>(data.begin(), data.end());
    }
    bool HasText() const override { return QGuiApplication::clipboard()->mimeData()->hasText(); }
    bool HasImage() const override { return QGuiApplication::clipboard()->mimeData()->hasImage(); }
};

// The owner of a message box: the window the user works in. A window that is being closed
// (hidden, its modal loop ending) owns nothing any more: a box owned by it would wait
// unseen behind the others.
QWidget* BoxOwner() {
    for (QWidget* w : {QApplication::activeModalWidget(), QApplication::activeWindow()})
        if (w && w->isVisible()) return w;
    QWidget* last = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->isWindow() && !w->inherits("QMenu")) last = w;
    return last;
}

// A disabled form takes no input, as a classic window disabled while another holds the
// program (an editor over the main window): its widgets are not greyed, but clicks, the
// wheel and keys never reach them, so that no row is highlighted that the model refused.
// A press on such a window brings the window that holds the program to the front instead.
class DisabledFormInput : public QObject {
  public:
    explicit DisabledFormInput(UiHost& host) : host_(host) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::Wheel:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::Shortcut:
            case QEvent::ShortcutOverride:
            case QEvent::ContextMenu:
                break;
            default:
                return false;
        }
        auto* widget = qobject_cast<QWidget*>(watched);
        auto* window = widget ? dynamic_cast<QtFormWindow*>(widget->window()) : nullptr;
        if (!window || window->form().Enabled()) return false;
        if (event->type() == QEvent::MouseButtonPress) {
            Form* active = host_.ActiveForm();
            if (active && active != &window->form() && active->IsLoaded() && active->Visible())
                if (QWidget* holder = WindowOf(host_, *active); holder && holder->isVisible()) {
                    holder->raise();
                    holder->activateWindow();
                }
        }
        return true;
    }

  private:
    UiHost& host_;
};

// A click that puts the focus into a box of typed text (a text box, the edit line of a
// combo or of a unit box) selects the box's whole text, as Tab does: what the user types
// next replaces the value shown, never appends to it. A click into a box that has the focus
// already places the cursor, and a drag selects what it covers.
class FocusingClickSelects : public QObject {
  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* edit = qobject_cast<QLineEdit*>(watched);
        // An editable combo may take the focus for its edit line.
        if (auto* combo = qobject_cast<QComboBox*>(watched);
            combo && event->type() == QEvent::FocusIn)
            edit = combo->lineEdit();
        if (!edit || !dynamic_cast<QtFormWindow*>(edit->window())) return false;
        // The focus comes before the press that gives it reaches the edit.
        if (event->type() == QEvent::FocusIn)
            focusing_ =
                static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason ? edit : nullptr;
        if (event->type() == QEvent::MouseButtonRelease && focusing_ == edit) {
            focusing_ = nullptr;
            // After the release: the edit's own handling has placed the cursor by then.
            QPointer<QLineEdit> e = edit;
            QTimer::singleShot(0, edit, [e] {
                if (e && e->hasFocus() && !e->hasSelectedText()) e->selectAll();
            });
        }
        return false;
    }

  private:
    QPointer<QLineEdit> focusing_;
};

class QtUiBackend : public IUiBackend {
  public:
    explicit QtUiBackend(UiHost& host) : host_(host), disabledInput_(host) {
        qApp->installEventFilter(&disabledInput_);
        qApp->installEventFilter(&focusingClick_);
        const auto start = std::chrono::steady_clock::now();
        host_.SetClock([start] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::steady_clock::now() - start)
                .count();
        });
        // Classic timers tick from the Qt event loop, with the same scheduling as headless.
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, Guarded([this] { host_.RunDueTimers(); }));
        timer_.start();
    }
    ~QtUiBackend() override {
        qApp->removeEventFilter(&disabledInput_);
        qApp->removeEventFilter(&focusingClick_);
        timer_.stop();
        windows_.clear();
    }

    QtFormWindow* Find(const Form& f) const {
        auto it = windows_.find(&f);
        return it == windows_.end() ? nullptr : it->second.get();
    }
    QtFormWindow& WindowFor(Form& f) {
        auto& w = windows_[&f];
        if (!w) w = std::make_unique<QtFormWindow>(f);
        return *w;
    }

    void FormShown(Form& f) override {
        QtFormWindow& w = WindowFor(f);
        w.FlushNow();
        // A window the window manager took in before its owner was shown is taken in anew,
        // so that the manager sees whom it belongs to.
        const bool remap = Own(f, w) && w.isVisible();
        if (remap) w.hide();
        // A modal form is made so before it is first mapped: a window mapped, withdrawn and
        // mapped again at once may be lost by a window manager still busy with the first.
        if (f.ShowingModally() && !w.isVisible()) w.setWindowModality(Qt::ApplicationModal);
        Place(f, w);
        if (f.WindowState() == 2)
            w.showMaximized();
        else if (f.WindowState() == 1)
            w.showMinimized();
        else
            w.show();
        w.raise();
        w.activateWindow();
        if (f.ActiveControl()) w.FocusControl(f.ActiveControl());
        // The manager gives the keys to the owner it has just taken in; once it has, the
        // dialog asks for them back (a request from the window in front of the program's
        // own window, which managers grant).
        if (remap)
            QTimer::singleShot(200, &w, [&w] {
                if (!w.isVisible() || w.isActiveWindow()) return;
                w.raise();
                w.activateWindow();
            });
    }
    void FormHidden(Form& f) override {
        if (QtFormWindow* w = Find(f)) w->hide();
        EndLoops(f);
        ScheduleActivation();
    }
    void FormUnloaded(Form& f) override {
        if (QtFormWindow* w = Find(f)) w->hide();
        EndLoops(f);
        ScheduleActivation();
    }
    void FormDestroyed(Form& f) override {
        EndLoops(f);
        windows_.erase(&f);
    }
    void RunModal(Form& f) override {
        QtFormWindow& w = WindowFor(f);
        if (!w.isVisible() || w.windowModality() != Qt::ApplicationModal) {
            w.hide();
            w.setWindowModality(Qt::ApplicationModal);
            w.show();
        }
        QEventLoop loop;
        loops_.emplace_back(&f, &loop);
        if (f.IsLoaded() && f.Visible()) loop.exec();
        std::erase_if(loops_, [&](const auto& e) { return e.second == &loop; });
        w.setWindowModality(Qt::NonModal);
    }
    void FocusChanged(Form& f, Control* c) override {
        if (QtFormWindow* w = Find(f)) w->FocusControl(c);
    }
    Menu* PopupMenu(Form& f, Menu& menu) override {
        QMenu qm;
        WindowFor(f).FillMenu(&qm, menu, false);
        QAction* a = qm.exec(QCursor::pos());
        return a ? static_cast<Menu*>(a->data().value<void*>()) : nullptr;
    }
    bool RunCommonDialog(CommonDialog& d, CommonDialogKind kind) override {
        QWidget* parent = d.Parent() ? Find(*d.Parent()) : nullptr;
        if (!parent || !parent->isVisible()) parent = BoxOwner();
        switch (kind) {
            case CommonDialogKind::Open:
            case CommonDialogKind::Save: {
                QString selected;
                const QString filter = QtFilter(d, &selected);
                // A bare file name is proposed inside the initial folder, as the classic
                // dialog does; a name with a folder of its own opens there.
                QString start = d.FileName.empty() ? ToQt(d.InitDir) : ToQt(d.FileName);
                if (!d.FileName.empty() && !d.InitDir.empty() &&
                    d.FileName.find('/') == std::string::npos)
                    start = QDir(ToQt(d.InitDir)).filePath(ToQt(d.FileName));
                const QString title = ToQt(d.DialogTitle);
                QFileDialog dialog(parent, title, start, filter);
                // Named as the program's own windows are, for the window manager and for
                // whoever looks at the windows shown.
                dialog.setWindowRole("FileDialog");
                const bool open = kind == CommonDialogKind::Open;
                dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
                dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
                if (!selected.isEmpty()) dialog.selectNameFilter(selected);
                if (!open) dialog.selectFile(start);
                // Wide enough, and the detail view's columns sized to what they hold, so that
                // Size, Type and Date Modified show whole beside the name.
                dialog.resize(std::max(dialog.width(), 800), std::max(dialog.height(), 480));
                if (auto* tree = dialog.findChild<QTreeView*>("treeView")) {
                    QHeaderView* head = tree->header();
                    head->setStretchLastSection(false);
                    head->setSectionResizeMode(QHeaderView::ResizeToContents);
                    head->setSectionResizeMode(0, QHeaderView::Stretch);
                }
                // A double click on a file takes it as Open does, in either view; one on a
                // folder still opens the folder.
                for (auto* view : dialog.findChildren<QAbstractItemView*>()) {
                    if (view->objectName() != "treeView" && view->objectName() != "listView")
                        continue;
                    QObject::connect(view, &QAbstractItemView::doubleClicked, &dialog,
                                     [&dialog](const QModelIndex& index) {
                                         const QString path =
                                             index.data(QFileSystemModel::FilePathRole).toString();
                                         if (path.isEmpty() || QFileInfo(path).isDir()) return;
                                         dialog.selectFile(path);
                                         // accept() is protected in the class; it is a slot.
                                         QMetaObject::invokeMethod(&dialog, "accept");
                                     });
                }
                if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
                    return false;
                QString file = dialog.selectedFiles().value(0);
                selected = dialog.selectedNameFilter();
                if (file.isEmpty()) return false;
                // The default extension is the model's to add (CommonDialog::Run).
                d.FileName = FromQt(file);
                const int at = filter.split(";;").indexOf(selected);
                if (at >= 0) d.FilterIndex = at + 1;
                return true;
            }
            case CommonDialogKind::Color: {
                QColor c =
                    QColorDialog::getColor(ToQColor(d.ChosenColor), parent, ToQt(d.DialogTitle));
                if (!c.isValid()) return false;
                d.ChosenColor = FromQColor(c);
                return true;
            }
            case CommonDialogKind::Font: {
                bool ok = false;
                QFont start(ToQt(d.FontName));
                start.setPointSizeF(d.FontSize);
                start.setBold(d.FontBold);
                start.setItalic(d.FontItalic);
                QFont f = QFontDialog::getFont(&ok, start, parent, ToQt(d.DialogTitle));
                if (!ok) return false;
                d.FontName = FromQt(f.family());
                d.FontSize = f.pointSizeF();
                d.FontBold = f.bold();
                d.FontItalic = f.italic();
                return true;
            }
            case CommonDialogKind::Printer: {
                QPrinter printer;
                if (!d.PrinterName.empty()) printer.setPrinterName(ToQt(d.PrinterName));
                printer.setCopyCount(d.Copies);
                QPrintDialog dialog(&printer, parent);
                if (!d.DialogTitle.empty()) dialog.setWindowTitle(ToQt(d.DialogTitle));
                if (dialog.exec() != QDialog::Accepted) return false;
                d.PrinterName = FromQt(printer.printerName());
                d.Copies = printer.copyCount();
                return true;
            }
            case CommonDialogKind::Help:
                return QDesktopServices::openUrl(QUrl::fromLocalFile(ToQt(d.HelpFile)));
        }
        return false;
    }
    std::optional<std::string> BrowseForFolder(const std::string& title,
                                               const std::string& start) override {
        QString dir = QFileDialog::getExistingDirectory(BoxOwner(), ToQt(title), ToQt(start));
        if (dir.isEmpty()) return std::nullopt;
        return FromQt(dir);
    }
    void Beep() override { QApplication::beep(); }
    void ProcessEvents() override {
        QCoreApplication::processEvents();
        for (auto& [f, w] : windows_) w->FlushNow();
    }
    void MousePointerChanged(int pointer) override {
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
        if (pointer == vbHourglass || pointer == vbArrowHourglass)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }

  private:
    // A form shown over another (a dialog, the splash over the main window) is that
    // window's dialog, as Qt makes a window with a parent widget: the window manager keeps
    // it above its owner and gives it the focus, even when the owner is shown after it.
    // A fixed-size dialog has no minimise or maximise button; one without a control box
    // and caption no title bar either. True when the window, already shown, was mapped
    // while its owner was not: the window manager did not know the owner then.
    bool Own(Form& f, QtFormWindow& w) {
        Form* owner = f.Owner();
        QtFormWindow* ow = owner && owner != &f && owner->IsLoaded() ? &WindowFor(*owner) : nullptr;
        if (!ow) return false;
        const bool ownerLate =
            w.isVisible() && !w.property("m44ownerShown").toBool() && ow->isVisible();
        w.setProperty("m44ownerShown", ow->isVisible());
        Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint;
        if (!f.Caption().empty() || f.ControlBox()) flags |= Qt::WindowTitleHint;
        if (f.ControlBox()) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (f.BorderStyle() == 2)
            flags |= Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;
        if (w.windowFlags() != flags) w.setWindowFlags(flags);
        ow->winId();
        w.winId();
        if (QWindow* handle = w.windowHandle())
            if (handle->transientParent() != ow->windowHandle())
                handle->setTransientParent(ow->windowHandle());
        return ownerLate;
    }
    // A window that closes hands the keyboard to the form the model now calls active.
    // Without a window manager nobody else would: the keys would go nowhere until the
    // user clicked a window.
    void ScheduleActivation() {
        QTimer::singleShot(0, &timer_, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            Form* active = host_.ActiveForm();
            QWidget* target = modal;
            if (!target && active && active->IsLoaded() && active->Visible())
                target = Find(*active);
            if (!target || !target->isVisible() || target->isActiveWindow()) return;
            target->raise();
            target->activateWindow();
        });
    }
    // The first showing puts the window where the form asks. The place is the client
    // area's (as the form keeps it), set as the window's geometry: the window manager then
    // puts the client there whether or not it has told the frame round it yet (a place set
    // as the frame's would come out a title bar lower whenever the frame came first).
    void Place(Form& f, QtFormWindow& w) {
        if (w.property("m44placed").toBool()) return;
        w.setProperty("m44placed", true);
        QWidget* owner = f.Owner() ? Find(*f.Owner()) : nullptr;
        const QSize size = w.sizeHint().expandedTo(w.size());
        bool placedByProgram = false;
        QPoint at = w.geometry().topLeft();
        switch (f.StartUpPosition()) {
            case 0:
                at = QPoint(Px(f.Left()), Px(f.Top()));
                break;
            case 3:
                // The classic system default cascades from the screen's corner; here a
                // dialog opened over the program's window stands over it, where the user
                // looks, and a window of its own is left to the window manager, unless
                // the program placed it itself while loading it (the main window comes
                // back where the user left it).
                if (!owner && (f.Left() != 0 || f.Top() != 0)) {
                    at = QPoint(Px(f.Left()), Px(f.Top()));
                    placedByProgram = true;
                    break;
                }
                if (!owner) {
                    QWidget* active = QApplication::activeWindow();
                    if (active && active != &w && active->isVisible()) owner = active;
                }
                // A dialog shown when the program has no active form (the one active last
                // had no owner to hand back to) and the desktop no active window (a box has
                // just closed) still stands over the program's window, not where the window
                // manager finds room.
                if (!owner && f.ShowingModally())
                    if (QWidget* shown = BoxOwner(); shown && shown != &w) owner = shown;
                if (!owner) break;
                [[fallthrough]];
            case 1:
                if (owner) {
                    at = owner->geometry().center() - QPoint(size.width() / 2, size.height() / 2);
                    break;
                }
                [[fallthrough]];
            case 2:
                if (QScreen* s = QGuiApplication::primaryScreen())
                    at = s->availableGeometry().center() -
                         QPoint(size.width() / 2, size.height() / 2);
                break;
            default:
                break;
        }
        // Never past the screen's edges: a window half off the screen hides its buttons.
        if (f.StartUpPosition() == 3 && !owner && !placedByProgram) return;
        QList<QRect> rooms;
        for (QScreen* s : QGuiApplication::screens()) rooms << s->availableGeometry();
        w.setGeometry(OnScreen(QRect(at, size), FrameOf(w), rooms));
    }
    // The window manager's frame round a window: its own once known, else that of another
    // window of the program (the manager draws them all alike), else none.
    static QMargins FrameOf(const QWidget& w) {
        auto margins = [](const QWidget& x) {
            const QRect outer = x.frameGeometry(), inner = x.geometry();
            return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                            outer.right() - inner.right(), outer.bottom() - inner.bottom());
        };
        if (w.isVisible()) return margins(w);
        for (QWidget* other : QApplication::topLevelWidgets())
            if (other != &w && other->isVisible() && dynamic_cast<QtFormWindow*>(other))
                if (const QMargins m = margins(*other); !m.isNull()) return m;
        return {};
    }
    void EndLoops(Form& f) {
        for (auto& [form, loop] : loops_)
            if (form == &f) loop->quit();
    }
    UiHost& host_;
    DisabledFormInput disabledInput_;
    FocusingClickSelects focusingClick_;
    std::map<const Form*, std::unique_ptr<QtFormWindow>> windows_;
    std::vector<std::pair<Form*, QEventLoop*>> loops_;
    QTimer timer_;
};

// A message box is as wide as its text and buttons ask, which for a short text is narrower
// than its title: the window manager then cuts the title in its bar ("Invalid P...ct Name").
// A row of no height across the box's layout holds it open to the title's width.
void KeepTitleWhole(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) return;
    const QMargins m = grid->contentsMargins();
    grid->addItem(new QSpacerItem(TitleBarWidth(FromQt(box.windowTitle())) - m.left() - m.right(),
                                  0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, std::max(1, grid->columnCount()));
}

class QtMessageBoxService : public IMessageBoxService {
  public:
    explicit QtMessageBoxService(std::function<std::string()> title) : title_(std::move(title)) {}

    MsgBoxResult MsgBox(const std::string& prompt, int buttons, const std::string& title) override {
        QMessageBox box(BoxOwner());
        // A dialog of the window it belongs to, with no minimise or maximise button.
        box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        box.setWindowRole("MsgBox");
        OfferNoMinimise(box);
        box.setText(ToQt(prompt));
        box.setWindowTitle(ToQt(title.empty() && title_ ? title_() : title));
        switch (buttons & kMsgBoxIconMask) {
            case vbCritical:
                box.setIcon(QMessageBox::Critical);
                break;
            case vbQuestion:
                box.setIcon(QMessageBox::Question);
                break;
            case vbExclamation:
                box.setIcon(QMessageBox::Warning);
                break;
            case vbInformation:
                box.setIcon(QMessageBox::Information);
                break;
            default:
                box.setIcon(QMessageBox::NoIcon);
                break;
        }
        struct B {
            QMessageBox::StandardButton qt;
            MsgBoxResult result;
        };
        std::vector<B> set;
        switch (buttons & kMsgBoxButtonsMask) {
            case vbOKCancel:
                set = {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}};
                break;
            case vbAbortRetryIgnore:
                set = {{QMessageBox::Abort, vbAbort},
                       {QMessageBox::Retry, vbRetry},
                       {QMessageBox::Ignore, vbIgnore}};
                break;
            case vbYesNoCancel:
                set = {{QMessageBox::Yes, vbYes},
                       {QMessageBox::No, vbNo},
                       {QMessageBox::Cancel, vbCancel}};
                break;
            case vbYesNo:
                set = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}};
                break;
            case vbRetryCancel:
                set = {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}};
                break;
            default:
                set = {{QMessageBox::Ok, vbOK}};
                break;
        }
        for (const B& b : set) box.addButton(b.qt);
        KeepTitleWhole(box);
        const size_t def = static_cast<size_t>((buttons & kMsgBoxDefaultMask) >> 8);
        box.setDefaultButton(set[def < set.size() ? def : 0].qt);
        // Esc answers Cancel where there is one, else No, else the only button.
        for (auto want : {vbCancel, vbNo, vbOK})
            for (const B& b : set)
                if (b.result == want) {
                    box.setEscapeButton(b.qt);
                    goto escapeSet;
                }
    escapeSet:
        // Shown and brought forward at once, even while another window is closing.
        box.show();
        box.raise();
        box.activateWindow();
        box.exec();
        // The keyboard goes back to the window the box belonged to (no window manager
        // may be there to do it).
        if (QWidget* owner = box.parentWidget(); owner && owner->isVisible()) {
            owner->raise();
            owner->activateWindow();
        }
        const auto clicked = box.standardButton(box.clickedButton());
        for (const B& b : set)
            if (b.qt == clicked) return b.result;
        return set.size() > 1 && (buttons & kMsgBoxButtonsMask) != vbAbortRetryIgnore
                   ? vbCancel
                   : set[0].result;
    }

    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override {
        QInputDialog box(BoxOwner());
        box.setWindowTitle(ToQt(title.empty() && title_ ? title_() : title));
        box.setLabelText(ToQt(prompt));
        box.setTextValue(ToQt(defaultText));
        // Its layout is made when it shows: its prompt holds it open to the title's width.
        if (auto* label = box.findChild<QLabel*>())
            label->setMinimumWidth(TitleBarWidth(FromQt(box.windowTitle())) -
                                   box.style()->pixelMetric(QStyle::PM_LayoutLeftMargin) -
                                   box.style()->pixelMetric(QStyle::PM_LayoutRightMargin));
        if (box.exec() != QDialog::Accepted) return std::nullopt;
        return FromQt(box.textValue());
    }

  private:
    std::function<std::string()> title_;
};

}  // namespace

void LoadClassicFonts() {
    static const bool loaded = [] {
        // The classic dialog font's stand-in ships with the Wine fonts package outside
        // fontconfig's folders: the program registers it for itself.
        for (const char* file :
             {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"})
            if (QFileInfo::exists(file)) QFontDatabase::addApplicationFont(file);
        return true;
    }();
    (void)loaded;
}

void InstallQtView(UiHost& host) {
    LoadClassicFonts();
    // Menus, tree and list show the forms' default font, as the classic runtime does.
    QApplication::setFont(ToQFont(Font{}));
    // The screen object is the display the windows are shown on: the boxes and editors
    // centred on "the screen" were centred on a default one the size of no display.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        host.Screen().SetSize(screen->geometry().width() * kTwipsPerPixel,
                              screen->geometry().height() * kTwipsPerPixel);
    host.SetBackend(std::make_unique<QtUiBackend>(host));
    host.SetClipboard(std::make_unique<QtClipboard>());
    // Text widths (column sizing) come from the fonts the windows show.
    SetTextMeasurer([](const Font& f, std::string_view text) {
        return QFontMetrics(ToQFont(f)).horizontalAdvance(ToQt(std::string(text))) * kTwipsPerPixel;
    });
}

std::unique_ptr<IMessageBoxService> MakeQtMessageBoxService(
    std::function<std::string()> defaultTitle) {
    return std::make_unique<QtMessageBoxService>(std::move(defaultTitle));
}

int TitleBarWidth(const std::string& title) {
    // The desktop's title bars letter in a bold sans face of 8 points, the program's own
    // dialog font a little wider: the wider of the two is measured.
    QFont bar("Sans", 8);
    bar.setBold(true);
    QFont own = QApplication::font();
    own.setBold(true);
    const QString t = ToQt(title);
    const QFontMetrics a(bar), b(own);
    const int text = std::max(a.horizontalAdvance(t), b.horizontalAdvance(t));
    // The window's icon and its minimise, maximise and close buttons, each about a title
    // line high with a gap, and the bar's padding at both ends and round the text.
    const int line = std::max(a.height(), b.height());
    return text + 4 * (line + 4) + 16;
}

QRect OnScreen(const QRect& client, const QMargins& frame, const QList<QRect>& rooms) {
    if (rooms.isEmpty()) return client;
    const QRect outer = client.marginsAdded(frame);
    // The screen holding most of the window, else the one nearest to its centre.
    auto held = [&outer](const QRect& r) {
        const QRect in = r.intersected(outer);
        return in.isEmpty() ? 0LL : static_cast<long long>(in.width()) * in.height();
    };
    auto distance = [&outer](const QRect& r) {
        const QPoint d = r.center() - outer.center();
        return static_cast<long long>(d.x()) * d.x() + static_cast<long long>(d.y()) * d.y();
    };
    QRect room = rooms.front();
    for (const QRect& r : rooms)
        if (held(r) > held(room) ||
            (held(r) == held(room) && held(r) == 0 && distance(r) < distance(room)))
            room = r;
    const QRect inner = room.marginsRemoved(frame);
    QRect placed(client.topLeft(), client.size().boundedTo(inner.size()));
    placed.moveLeft(std::clamp(placed.left(), inner.left(), inner.right() + 1 - placed.width()));
    placed.moveTop(std::clamp(placed.top(), inner.top(), inner.bottom() + 1 - placed.height()));
    return placed;
}

void BringForward(QWidget* window) {
    if (!window) return;
    // The state under the minimised one stays (Qt keeps a maximised window's flag while
    // it is minimised); showNormal() would drop it.
    if (window->isMinimized())
        window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    if (!window->isVisible()) window->show();
    window->raise();
    window->activateWindow();
}

QWidget* WindowOf(UiHost& host, const Form& form) {
    auto* backend = dynamic_cast<QtUiBackend*>(&host.Backend());
    return backend ? backend->Find(form) : nullptr;
}

bool SaveScreenshot(UiHost& host, const Form& form, const std::string& pngPath) {
    auto* backend = dynamic_cast<QtUiBackend*>(&host.Backend());
    QtFormWindow* w = backend ? backend->Find(form) : nullptr;
    if (!w) return false;
    QCoreApplication::processEvents();
    w->FlushNow();
    return w->grab().save(ToQt(pngPath), "PNG");
}

}  // namespace m44::forms::qt
