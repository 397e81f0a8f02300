/*
 * Implements the main window's list controls: a reorderable one-column list, a fixed list with
 * several columns and ticks, a group box that takes dropped files, and an adapter that lets the
 * selection snapshot read either list. Each list keeps a depth counter raised by every mutating
 * method through Programmatic; the itemChanged handler emits cellAction only while the counter is
 * zero, so only the user's edits reach listeners. Rows of the one-column list keep their name
 * bytes under kNameRole, which RowName, MoveRowToTop and ListRows read, while the shown text can
 * differ for bytes that are not UTF-8.
 */
#include "mainwindow/ListBoxes.h"

#include "app/FileTypes.h"
#include "model/Text.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QUrl>

namespace velmora {

namespace {
// Counts a programmatic change for as long as it lasts.
class Programmatic {
public:
    // A counter rather than a flag, so nested changes such as MoveRowToTop calling RemoveRow and
    // then InsertRow keep it raised until the outermost change ends.
    explicit Programmatic(int& depth) : depth_(depth) { ++depth_; }
    ~Programmatic() { --depth_; }
    Programmatic(const Programmatic&) = delete;
    Programmatic& operator=(const Programmatic&) = delete;

private:
    int& depth_;
};
}  // namespace

// ---- ItemListBox ----

ItemListBox::ItemListBox(bool checkable, bool reorderable, QWidget* parent)
    : QListWidget(parent), checkable_(checkable) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setUniformItemSizes(true);
    if (reorderable) {
        // Moves inside this list only; MakeItem gives rows the drag flag only when this mode is
        // set.
        setDragDropMode(QAbstractItemView::InternalMove);
        setDefaultDropAction(Qt::MoveAction);
        setDragDropOverwriteMode(false);
        setDropIndicatorShown(true);
    }
    connect(this, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        // row(item) gives the row's current position at the moment of the change.
        if (programmatic_ == 0) emit cellAction(row(item));
    });
}

void ItemListBox::Name(QListWidgetItem* item, const std::string& name) {
    item->setText(QString::fromStdString(name));
    // The byte array keeps the exact bytes, so RowName returns them even where fromStdString had
    // to replace invalid UTF-8 in the shown text.
    item->setData(kNameRole, QByteArray(name.data(), static_cast<qsizetype>(name.size())));
}

QListWidgetItem* ItemListBox::MakeItem(const std::string& name, bool checked) const {
    auto* item = new QListWidgetItem;
    Name(item, name);
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (dragDropMode() == QAbstractItemView::InternalMove) flags |= Qt::ItemIsDragEnabled;
    if (checkable_) flags |= Qt::ItemIsUserCheckable;
    item->setFlags(flags);  // never a drop target: rows are not nested or replaced
    if (checkable_) item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    return item;
}

QString ItemListBox::RowText(int row) const {
    const QListWidgetItem* it = item(row);
    return it ? it->text() : QString();
}

std::string ItemListBox::RowName(int row) const {
    const QListWidgetItem* it = item(row);
    // Reads the stored bytes, not the shown text, so a name with invalid UTF-8 still reads back
    // exactly as given.
    return it ? it->data(kNameRole).toByteArray().toStdString() : std::string();
}

bool ItemListBox::IsChecked(int row) const {
    const QListWidgetItem* it = item(row);
    // A list without check boxes answers false for every row.
    return it && checkable_ && it->checkState() == Qt::Checked;
}

int ItemListBox::SelectedRow() const {
    const auto items = selectedItems();
    // Single selection allows at most one selected item; -1 when none is selected.
    return items.isEmpty() ? -1 : row(items.front());
}

void ItemListBox::AddRow(const std::string& name, bool checked) {
    Programmatic p(programmatic_);
    addItem(MakeItem(name, checked));
}

void ItemListBox::InsertRow(int row, const std::string& name, bool checked) {
    Programmatic p(programmatic_);
    insertItem(row, MakeItem(name, checked));
}

void ItemListBox::RemoveRow(int row) {
    Programmatic p(programmatic_);
    // takeItem hands the item back out of the list's ownership, so it is deleted here.
    delete takeItem(row);
}

void ItemListBox::DeleteAllRows() {
    Programmatic p(programmatic_);
    clear();
}

void ItemListBox::SetChecked(int row, bool checked) {
    Programmatic p(programmatic_);
    if (QListWidgetItem* it = item(row); it && checkable_) it->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void ItemListBox::SetRowName(int row, const std::string& name) {
    Programmatic p(programmatic_);
    if (QListWidgetItem* it = item(row)) Name(it, name);
}

void ItemListBox::SetSelectedRow(int row) {
    // Any row outside 0 to count-1, such as -1, clears the selection; selection changes do not
    // emit itemChanged, so no Programmatic guard is needed here.
    if (row < 0 || row >= count())
        clearSelection();
    else
        setCurrentRow(row);
}

// Removing and reinserting builds a new item, so the row takes the given tick; only the first
// matching row moves and the loop stops there.
bool ItemListBox::MoveRowToTop(const std::string& name, bool checked) {
    for (int r = 0; r < count(); ++r) {
        if (!text::Equals(RowName(r), name)) continue;
        RemoveRow(r);
        InsertRow(0, name, checked);
        return true;
    }
    return false;
}

void ItemListBox::dropEvent(QDropEvent* event) {
    // Drops from other widgets are refused, so only this list's own rows can be moved.
    if (event->source() != this) {
        event->ignore();
        return;
    }
    QListWidget::dropEvent(event);
    // Emitted after the base class has moved the rows, so listeners read the new order.
    emit dragReorderRows();
}

void ItemListBox::contextMenuEvent(QContextMenuEvent* event) {
    emit contextualClick(event->globalPos());
    event->accept();
}

void ItemListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    QListWidget::mouseDoubleClickEvent(event);
    // The base handling runs first; only the left button raises doubleClick, whether or not a row
    // is under the pointer.
    if (event->button() == Qt::LeftButton) emit doubleClick();
}

// ---- ColumnListBox ----

ColumnListBox::ColumnListBox(std::vector<double> columnShares, QWidget* parent)
    : QTreeWidget(parent), shares_(std::move(columnShares)) {
    // One column per share; the header is hidden and both scroll bars are off, so the owner sizes
    // the list, for example with HeightForAllRows.
    setColumnCount(static_cast<int>(shares_.size()));
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    setUniformRowHeights(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    header()->setStretchLastSection(false);
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int) {
        // Any column's change counts; indexOfTopLevelItem gives the row.
        if (programmatic_ == 0) emit cellAction(indexOfTopLevelItem(item));
    });
}

QString ColumnListBox::CellText(int row, int column) const {
    const QTreeWidgetItem* it = topLevelItem(row);
    // Missing rows and columns outside 0 to columnCount-1 give an empty string.
    return it && column >= 0 && column < columnCount() ? it->text(column) : QString();
}

bool ColumnListBox::IsChecked(int row) const {
    const QTreeWidgetItem* it = topLevelItem(row);
    return it && it->checkState(0) == Qt::Checked;
}

void ColumnListBox::AddRow(const QStringList& cells, bool checked) {
    Programmatic p(programmatic_);
    auto* item = new QTreeWidgetItem(cells);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemNeverHasChildren);
    item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    addTopLevelItem(item);
}

void ColumnListBox::SetChecked(int row, bool checked) {
    Programmatic p(programmatic_);
    if (QTreeWidgetItem* it = topLevelItem(row)) it->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

int ColumnListBox::HeightForAllRows() const {
    // With no rows the font height plus 4 is used as the row height. Example: 3 rows of 18 pixels
    // with a frame of 1 give 54 + 2 + 2 = 58.
    const int rowHeight = topLevelItemCount() > 0 ? sizeHintForRow(0) : fontMetrics().height() + 4;
    return rowHeight * topLevelItemCount() + 2 * frameWidth() + 2;
}

void ColumnListBox::resizeEvent(QResizeEvent* event) {
    QTreeWidget::resizeEvent(event);
    // Widths are recomputed on every resize because they are shares of the current width.
    ApplyColumnWidths();
}

void ColumnListBox::ApplyColumnWidths() {
    const int width = viewport()->width();
    int used = 0;
    for (std::size_t c = 0; c < shares_.size(); ++c) {
        const bool last = c + 1 == shares_.size();
        const int w = last ? width - used : static_cast<int>(width * shares_[c]);
        setColumnWidth(static_cast<int>(c), w);
        used += w;
    }
}

// ---- DropGroupBox ----

DropGroupBox::DropGroupBox(const QString& title, std::string acceptedType, QWidget* parent)
    : QGroupBox(title, parent), acceptedType_(std::move(acceptedType)) {
    setAcceptDrops(true);
}

bool DropGroupBox::Accepts(const QMimeData* data) const {
    // Only the first URL counts: it must be a local file whose type from FileTypes::TypeOfFile
    // equals the accepted type; any further URLs in the drag are ignored.
    if (!data || !data->hasUrls() || data->urls().isEmpty()) return false;
    const QUrl first = data->urls().front();
    return first.isLocalFile() && FileTypes::TypeOfFile(first.toLocalFile()) == acceptedType_;
}

void DropGroupBox::dragEnterEvent(QDragEnterEvent* event) {
    if (Accepts(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void DropGroupBox::dropEvent(QDropEvent* event) {
    // Checked again on drop, since the drop carries its own mime data.
    if (!Accepts(event->mimeData())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // The path is made absolute before it is emitted.
    emit fileDropped(QFileInfo(event->mimeData()->urls().front().toLocalFile()).absoluteFilePath());
}

void DropGroupBox::contextMenuEvent(QContextMenuEvent* event) {
    emit contextualClick(event->globalPos());
    event->accept();
}

// ---- adapters ----

int ListRows::RowCount() const { return list_ ? list_->RowCount() : columns_->RowCount(); }

// Exactly one of list_ and columns_ is set by the constructors; the one-column list gives its name
// bytes for column 0 and empty text for any other column, while the column list's cell text is
// converted to UTF-8.
std::string ListRows::CellText(int row, int column) const {
    if (list_) return column == 0 ? list_->RowName(row) : std::string();
    return columns_->CellText(row, column).toStdString();
}

bool ListRows::IsChecked(int row) const { return list_ ? list_->IsChecked(row) : columns_->IsChecked(row); }

}  // namespace velmora
