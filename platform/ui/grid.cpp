#include "platform/ui/grid.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyleOptionButton>
#include <QTableView>
#include <algorithm>
#include <array>
#include <cmath>
#include <deque>

#include "platform/db/value.h"

namespace ui {

namespace {
const QColor kLineColour(255, 150, 50);
const QColor kSelectedFill(50, 255, 50);

constexpr int kMaxFixedShape = 24;
constexpr int kMaxPrefix = 4;

bool IsLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsSeparator(char16_t c) {
    return c == u' ' || c == u'.' || c == u'-' || c == u':' || c == u'/' || c == u'+';
}

// The margin the cell painting keeps on either side of a cell's text.
int CellMargin(const QWidget* view) {
    const QStyle* style = view ? view->style() : QApplication::style();
    return style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
}

// The advances of the printable ASCII characters in a font, measured once per font.
const std::array<qreal, 128>& Advances(const QFont& font) {
    static std::deque<std::pair<QFont, std::array<qreal, 128>>> fonts;
    for (const auto& [f, advances] : fonts)
        if (f == font) return advances;
    std::array<qreal, 128> advances{};
    const QFontMetricsF metrics(font);
    for (char16_t c = 32; c < 127; ++c) advances[c] = metrics.horizontalAdvance(QChar(c));
    fonts.emplace_back(font, advances);
    return fonts.back().second;
}

// The grid a header belongs to.
const QTableView* ViewOf(const QHeaderView* header) {
    return qobject_cast<const QTableView*>(header->parentWidget());
}

// A title row of the grid (its column titles or its row numbers), given to it the first time
// it is needed, with the settings and the sections of the one it replaces.
GridHeader* UseGridHeader(QTableView* view, Qt::Orientation orientation) {
    const bool horizontal = orientation == Qt::Horizontal;
    QHeaderView* old = horizontal ? view->horizontalHeader() : view->verticalHeader();
    if (auto* header = qobject_cast<GridHeader*>(old)) return header;
    auto* header = new GridHeader(orientation, view);
    const bool hidden = old->isHidden();
    header->setSectionsClickable(old->sectionsClickable());
    header->setHighlightSections(old->highlightSections());
    header->setStretchLastSection(old->stretchLastSection());
    header->setDefaultAlignment(old->defaultAlignment());
    if (old->defaultSectionSize() != header->defaultSectionSize())
        header->setDefaultSectionSize(old->defaultSectionSize());
    std::vector<std::pair<int, bool>> sections;
    for (int c = 0; c < old->count(); ++c)
        sections.emplace_back(old->sectionSize(c), old->isSectionHidden(c));
    if (horizontal)
        view->setHorizontalHeader(header);
    else
        view->setVerticalHeader(header);
    header->setVisible(!hidden);
    for (int c = 0; c < int(sections.size()) && c < header->count(); ++c) {
        if (sections[c].second)
            header->setSectionHidden(c, true);
        else if (sections[c].first != header->sectionSize(c))
            header->resizeSection(c, sections[c].first);
    }
    return header;
}

// Both title rows of the grid; the column titles.
GridHeader* UseGridHeaders(QTableView* view) {
    UseGridHeader(view, Qt::Vertical);
    return UseGridHeader(view, Qt::Horizontal);
}

}  // namespace

bool HasFixedShape(const QString& text) {
    if (text.isEmpty() || text.size() > kMaxFixedShape) return false;
    qsizetype i = 0;
    while (i < text.size() && i < kMaxPrefix && IsLetter(text[i].unicode())) ++i;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) ++i;
    if (i == text.size() || !IsDigit(text[i].unicode())) return false;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (!IsDigit(c) && !IsSeparator(c)) return false;
    }
    return true;
}

int FixedShapeCellWidth(const QString& text, const QFont& font, const QWidget* view) {
    const std::array<qreal, 128>& advances = Advances(font);
    qreal width = 0;
    for (const QChar c : text) width += advances[c.unicode() & 127];
    // One pixel more covers the rounding of the text's own layout.
    return int(std::ceil(width)) + 2 * CellMargin(view) + 1;
}

GridHeader::GridHeader(Qt::Orientation orientation, QWidget* parent)
    : QHeaderView(orientation, parent) {}

QString GridHeader::Title(int section) const {
    return model() ? model()->headerData(section, orientation(), Qt::DisplayRole).toString()
                   : QString();
}

QSize GridHeader::sectionSizeFromContents(int section) const {
    const QAbstractItemModel* m = model();
    // A title with a picture, a font or a size of its own, or beside a sort indicator, is
    // measured as Qt measures it, every time.
    if (!m || isSortIndicatorShown() ||
        m->headerData(section, orientation(), Qt::SizeHintRole).isValid() ||
        m->headerData(section, orientation(), Qt::DecorationRole).isValid() ||
        m->headerData(section, orientation(), Qt::FontRole).isValid())
        return QHeaderView::sectionSizeFromContents(section);
    // Row numbers are looked up as numbers, other titles as their text.
    const QVariant title = m->headerData(section, orientation(), Qt::DisplayRole);
    if (title.typeId() == QMetaType::Int) {
        const int number = title.toInt();
        const auto known = numbers_.constFind(number);
        if (known != numbers_.constEnd()) return *known;
        return *numbers_.insert(number, QHeaderView::sectionSizeFromContents(section));
    }
    const QString text = title.toString();
    const auto known = titles_.constFind(text);
    if (known != titles_.constEnd()) return *known;
    return *titles_.insert(text, QHeaderView::sectionSizeFromContents(section));
}

int GridHeader::TitleWidth(int section) {
    const int header = sectionSizeFromContents(section).width();
    const QTableView* view = ViewOf(this);
    if (!view) return header;
    // A value as long as the title fits under it too, in the cells' font.
    const QString title = Title(section);
    auto known = cellTitles_.constFind(title);
    if (known == cellTitles_.constEnd())
        known = cellTitles_.insert(
            title, view->fontMetrics().horizontalAdvance(title) + 2 * CellMargin(view) + 1);
    return std::max(header, *known);
}

int GridHeader::Measure(int section) const {
    const QTableView* view = ViewOf(this);
    const QAbstractItemModel* m = model();
    if (!view || !m) return -1;
    const QFont font = view->font();
    int width = -1;
    for (int row = 0, rows = m->rowCount(); row < rows; ++row) {
        const QString text = m->data(m->index(row, section), Qt::DisplayRole).toString();
        if (text.isEmpty()) continue;
        width = std::max(width, HasFixedShape(text) ? FixedShapeCellWidth(text, font, view) : 0);
    }
    return width;
}

void GridHeader::Fit(int section, int minimum) {
    // What was measured in another font of the cells counts no more.
    if (const QTableView* view = ViewOf(this); view && view->font() != cellFont_) {
        cellFont_ = view->font();
        values_.clear();
        cellTitles_.clear();
    }
    const QString title = Title(section);
    auto known = values_.constFind(title);
    if (known == values_.constEnd()) {
        // Measured once rows are there; a column without any stays unmeasured.
        const int measured = Measure(section);
        if (measured >= 0) known = values_.insert(title, measured);
    }
    const int values = known != values_.constEnd() ? *known : 0;
    if (int(shown_.size()) < count()) shown_.resize(count(), -1);
    shown_[section] = values;
    resizeSection(section, std::max({minimum, TitleWidth(section), values}));
}

void GridHeader::Grow(int section, int needed) {
    if (section < 0 || section >= int(shown_.size()) || shown_[section] < 0 ||
        needed <= shown_[section])
        return;
    shown_[section] = needed;
    int& known = values_[Title(section)];
    known = std::max(known, needed);
    if (sectionSize(section) >= needed) return;
    // The grid is painting: the column is widened once the painting is done.
    QMetaObject::invokeMethod(
        this,
        [this, section, needed] {
            if (section < int(shown_.size()) && shown_[section] >= needed &&
                sectionSize(section) < needed)
                resizeSection(section, needed);
        },
        Qt::QueuedConnection);
}

void GridHeader::reset() {
    shown_.clear();
    QHeaderView::reset();
}

void GridHeader::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        titles_.clear();
        numbers_.clear();
        cellTitles_.clear();
        values_.clear();
        shown_.clear();
    }
    QHeaderView::changeEvent(event);
}

void GridCellPainter::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    // The option is completed here, as the base painting would, so that the selected text
    // colour is set after the row's own text colour and wins over it.
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    opt.state &= ~QStyle::State_HasFocus;
    if (HasFixedShape(opt.text)) {
        opt.features &= ~QStyleOptionViewItem::WrapText;
        if (const auto* view = qobject_cast<const QTableView*>(opt.widget))
            if (auto* header = qobject_cast<GridHeader*>(view->horizontalHeader()))
                header->Grow(index.column(), FixedShapeCellWidth(opt.text, opt.font, view));
    }
    if (opt.state & QStyle::State_Selected) {
        painter->fillRect(opt.rect, kSelectedFill);
        opt.state &= ~QStyle::State_Selected;
        opt.palette.setColor(QPalette::Text, selectedText_);
        opt.palette.setColor(QPalette::WindowText, selectedText_);
    }
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    painter->save();
    painter->setPen(kLineColour);
    const QRect r = opt.rect;
    painter->drawLine(r.bottomLeft(), r.bottomRight());
    painter->drawLine(r.topRight(), r.bottomRight());
    painter->restore();
}

void FlagCellPainter::initStyleOption(QStyleOptionViewItem* option,
                                      const QModelIndex& index) const {
    GridCellPainter::initStyleOption(option, index);
    option->text.clear();
}

void FlagCellPainter::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    GridCellPainter::paint(painter, option, index);
    QStyleOptionButton box;
    box.state = QStyle::State_Enabled |
                (db::AsBoolean(index.data(Qt::EditRole)) ? QStyle::State_On : QStyle::State_Off);
    // A square as tall as the cell, inside its lines.
    const QRect cell = option.rect.adjusted(2, 2, -3, -3);
    // An 80 by 20 cell shrinks to 75 by 15, so the box is 15 square; a cell under 5 pixels gives 0
    // instead of a negative side.
    const int side = std::max(0, std::min(cell.width(), cell.height()));
    box.rect = QRect(0, 0, side, side);
    box.rect.moveCenter(cell.center());
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, widget);
}

void UseStandardCellPainting(QTableView* view, QColor selectedText) {
    view->setShowGrid(false);
    view->setItemDelegate(new GridCellPainter(view, selectedText));
    UseGridHeaders(view);
}

void SetColumnLayout(QTableView* view, const std::vector<int>& widths) {
    GridHeader* header = UseGridHeaders(view);
    header->setDefaultAlignment(Qt::AlignCenter);
    const int columns = view->model() ? view->model()->columnCount() : 0;
    size_t next = 0;
    for (int c = 0; c < columns; ++c) {
        if (view->isColumnHidden(c)) continue;
        header->Fit(c, next < widths.size() ? widths[next++] : view->columnWidth(c));
    }
}

}  // namespace ui
