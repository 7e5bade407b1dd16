// The unbound data grid as a table widget: cells read from the form, edits sent back
// through the grid's edit sequence.
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "platform/forms/DataGrid.h"
#include "platform/forms/Lists.h"
#include "platform/forms/qt/ControlView.h"
#include "platform/forms/qt/GuardedApplication.h"
#include "platform/forms/qt/QtFormWindow.h"

namespace m44::forms::qt {
namespace {

// The typed search of a list column's drop-down, open or closed: every list's search
// (ListSearch, its one rule and interval, the keys' own times) over the column's entries;
// the entry found is shown, and highlighted in the open list.
class ChoiceSearch : public QObject {
  public:
    ChoiceSearch(QComboBox* box, const DataGrid& grid, std::vector<std::string> items)
        : QObject(box), box_(box), grid_(grid), items_(std::move(items)) {}
    void Key(QKeyEvent* e) {
        const int a = TypedCharOf(e);
        if (!a) return;
        const int found =
            search_.Key(a, KeyTimeOf(grid_), box_->currentIndex(), static_cast<int>(items_.size()),
                        [this](int i) -> const std::string& { return items_[i]; });
        if (found >= 0) box_->setCurrentIndex(found);
    }

  private:
    QComboBox* box_;
    const DataGrid& grid_;
    std::vector<std::string> items_;
    ListSearch search_;
};

// A cell of a column with a list of choices is edited with a drop-down of that list: the
// entry the user takes (a click in the list, or the keys and Enter) becomes the cell's text
// at once, as if typed, and the drop-down closes.
class ChoiceDelegate : public QStyledItemDelegate {
  public:
    // `keys` watches the keys of every cell editor made.
    ChoiceDelegate(const DataGrid& grid, QObject* parent, QObject* keys)
        : QStyledItemDelegate(parent), grid_(grid), keys_(keys) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = MakeEditor(parent, option, index);
        if (editor) editor->installEventFilter(keys_);
        return editor;
    }
    // Ends an open edit with the editor's text, as leaving the cell does.
    void Commit(QWidget* editor) {
        emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    QWidget* MakeEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const {
        const std::vector<std::string>* items = Choices(index.column());
        if (!items) return QStyledItemDelegate::createEditor(parent, option, index);
        auto* box = new QComboBox(parent);
        UseClassicRows(box);
        for (const std::string& t : *items) box->addItem(ToQt(t));
        box->setMaxVisibleItems(12);
        auto* self = const_cast<ChoiceDelegate*>(this);
        QObject::connect(box, &QComboBox::activated, self, [self, box](int) {
            emit self->commitData(box);
            emit self->closeEditor(box, QAbstractItemDelegate::NoHint);
        });
        // Typed names search the entries as every list's do, the open list's too. Tab there
        // (Shift+Tab) takes the entry shown and moves on to the next (previous) cell, as Tab
        // from the closed list does.
        auto* search = new ChoiceSearch(box, grid_, *items);
        SearchOpenListByModel(
            box, grid_, [search](QKeyEvent* e) { search->Key(e); },
            [self, box](bool back) {
                emit self->commitData(box);
                emit self->closeEditor(box, back ? QAbstractItemDelegate::EditPreviousItem
                                                 : QAbstractItemDelegate::EditNextItem);
            });
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            box->setCurrentIndex(box->findText(index.data(Qt::EditRole).toString()));
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            if (box->currentIndex() >= 0) model->setData(index, box->currentText(), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }
    const std::vector<std::string>* Choices(int column) const {
        if (column < 0 || column >= grid_.ColumnCount()) return nullptr;
        const auto& items = grid_.Columns()[static_cast<std::size_t>(column)].ValueItems;
        return items.empty() ? nullptr : &items;
    }

  private:
    const DataGrid& grid_;
    QObject* keys_;
};

class GridView : public ControlView {
  public:
    GridView(Control& c, QWidget* p, QtFormWindow& win)
        : ControlView(c, win), w_(new FocusFramedView<QTableWidget>(p)) {
        SetWidget(w_);
        choices_ = new ChoiceDelegate(model(), w_, this);
        w_->setItemDelegate(choices_);
        // A click on a cell of a list column opens its drop-down, as a combo box's click does.
        ConnectGuarded(w_, &QTableWidget::cellClicked, this, [this](int row, int col) {
            if (syncing() || !choices_->Choices(col)) return;
            QTableWidgetItem* it = w_->item(row, col);
            if (!it || !(it->flags() & Qt::ItemIsEditable)) return;
            w_->setCurrentCell(row, col);
            w_->editItem(it);
            if (auto* box = qobject_cast<QComboBox*>(w_->indexWidget(w_->model()->index(row, col))))
                box->showPopup();
        });
        ConnectGuarded(w_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
            if (syncing()) return;
            model().UserEditCell(it->row(), it->column(), FromQt(it->text()));
            Sync();  // an edit the grid refused shows its previous value again
        });
        // Whole rows scroll, so the first row shown is the scroll bar's value; the form
        // hears of every scroll, whoever made it (the bar, the wheel, a moved current cell).
        w_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
        ConnectGuarded(w_->verticalScrollBar(), &QScrollBar::valueChanged, this,
                       [this](int first) { model().UserScroll(first); });
        ConnectGuarded(w_, &QTableWidget::currentCellChanged, this,
                       [this](int row, int col, int, int) {
                           if (!syncing() && row >= 0 && col >= 0) model().UserSelectCell(row, col);
                       });
    }
    void SyncContent() override {
        DataGrid& g = model();
        w_->setRowCount(static_cast<int>(g.ApproxCount()));
        w_->setColumnCount(g.ColumnCount());
        QStringList heads;
        for (const auto& c : g.Columns()) heads << ToQt(c.Caption);
        w_->setHorizontalHeaderLabels(heads);
        SyncGeometry(g);
        for (long r = 0; r < g.ApproxCount(); ++r)
            for (int c = 0; c < g.ColumnCount(); ++c) {
                QTableWidgetItem* it = w_->item(static_cast<int>(r), c);
                if (!it) {
                    it = new QTableWidgetItem;
                    w_->setItem(static_cast<int>(r), c, it);
                }
                it->setText(ToQt(g.CellText(r, c)));
                const CellStyle s = g.CellStyleOf(r, c);
                // A cell marked red is drawn in the lighter red of a red box, readable under
                // its dark text.
                it->setBackground(FieldBackColor(s.BackColor));
                it->setForeground(ToQColor(s.ForeColor));
                QFont f = it->font();
                f.setBold(s.Bold);
                f.setItalic(s.Italic);
                it->setFont(f);
                it->setTextAlignment((s.Alignment == 1   ? Qt::AlignRight
                                      : s.Alignment == 2 ? Qt::AlignHCenter
                                                         : Qt::AlignLeft) |
                                     Qt::AlignVCenter);
                Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
                if (g.AllowUpdate() && !s.Locked) flags |= Qt::ItemIsEditable;
                it->setFlags(flags);
            }
        if (g.AbsoluteRow() >= 0) w_->setCurrentCell(static_cast<int>(g.AbsoluteRow()), g.Col());
    }

  private:
    // An access key typed in a cell being edited (Alt and a button's letter) is the
    // dialog's, as it is everywhere else; the cell's edit ends first, with what was typed,
    // so that the button (OK) finds the value in the grid and not the one before it. The
    // editor takes the key from the window's shortcuts, which would press the button later
    // with the edit still open.
    bool FilterEvent(QObject* watched, QEvent* event) override {
        if (watched == w_ || syncing()) return ControlView::FilterEvent(watched, event);
        const QEvent::Type type = event->type();
        if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress) return false;
        auto* ke = static_cast<QKeyEvent*>(event);
        Form* form = control().Parent();
        auto* editor = qobject_cast<QWidget*>(watched);
        // A name typed into a list column's closed drop-down: the list's search, not Qt's.
        if (auto* box = qobject_cast<QComboBox*>(editor);
            box && type == QEvent::KeyPress && TypedCharOf(ke))
            for (QObject* child : box->children())
                if (auto* search = dynamic_cast<ChoiceSearch*>(child)) {
                    search->Key(ke);
                    return true;
                }
        if (!form || !editor || !(ke->modifiers() & Qt::AltModifier) || ke->text().isEmpty())
            return false;
        if (type == QEvent::ShortcutOverride) {
            ke->accept();
            return true;
        }
        const char letter = ke->text().at(0).toLatin1();
        choices_->Commit(editor);
        form->PressAccessKey(letter);
        return true;
    }
    // Enter in a cell being edited ends the edit (the table's editor commits it) and
    // nothing more: the dialog's default button must not take the key from the cell, or
    // a value typed into a grid would press OK and close the dialog with it. Outside an
    // edit, Enter is the dialog's as everywhere else.
    bool WantsEnter() const override {
        return w_->currentIndex().isValid() && w_->indexWidget(w_->currentIndex()) != nullptr;
    }
    bool HandleKey(QKeyEvent* e) override {
        // The cell's editor takes its Enter itself; the grid's own key handling would
        // repaint the cell from the form under the editor and lose what was typed.
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && WantsEnter()) return false;
        return ControlView::HandleKey(e);
    }
    // Rows and columns sit where the form's twips put them: row n starts n row heights below
    // the heading, which is the form's heading height, whatever the font asks for. Edges are
    // rounded from their twip positions, so that a height that is no whole number of pixels
    // does not add up its rounding row after row.
    void SyncGeometry(const DataGrid& g) {
        QHeaderView* rows = w_->verticalHeader();
        QHeaderView* cols = w_->horizontalHeader();
        // The style's minimum section (about a line of the header font) would otherwise
        // stretch rows and narrow columns beyond the form's sizes.
        rows->setMinimumSectionSize(1);
        cols->setMinimumSectionSize(1);
        rows->setVisible(g.RecordSelectors());
        cols->setFixedHeight(Px(g.HeaderHeight()));
        const long h = std::max(g.RowHeight(), kTwipsPerPixel);
        rows->setDefaultSectionSize(Px(static_cast<int>(h)));
        // A whole number of pixels needs only the default; else (or when rows were sized one
        // by one before) every row gets its own.
        const bool oneByOne = h % kTwipsPerPixel != 0;
        if (oneByOne || rowsSizedOneByOne_)
            for (long r = 0; r < g.ApproxCount(); ++r)
                w_->setRowHeight(
                    static_cast<int>(r),
                    static_cast<int>((r + 1) * h / kTwipsPerPixel - r * h / kTwipsPerPixel));
        rowsSizedOneByOne_ = oneByOne;
        long left = 0;  // twips, visible columns only
        for (int c = 0; c < g.ColumnCount(); ++c) {
            const GridColumn& col = g.Columns()[c];
            w_->setColumnHidden(c, !col.Visible);
            if (!col.Visible) continue;
            const long right = left + std::max(col.Width, 0);
            w_->setColumnWidth(c, static_cast<int>(right / kTwipsPerPixel - left / kTwipsPerPixel));
            left = right;
        }
    }
    DataGrid& model() const { return static_cast<DataGrid&>(control()); }
    QTableWidget* w_;
    ChoiceDelegate* choices_ = nullptr;
    bool rowsSizedOneByOne_ = false;
};

}  // namespace

void RegisterGridView() { RegisterViewOf<GridView>("DataGrid"); }

}  // namespace m44::forms::qt
