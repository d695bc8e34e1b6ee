#include "data_table.h"

#include "scan_buffers.h"

#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTime>

#include <algorithm>

namespace fieldsmith {
struct ScanTableValues {
    bool filled = false;  // both value columns stay empty until the first refresh
    uint16_t columns[2][ScanBuffers::ScanValueCount] = {};
};
} // namespace fieldsmith

using namespace fieldsmith;

namespace {
constexpr int kRows = ScanBuffers::ScanValueCount;
constexpr int kStepColumnWidth = 40;
constexpr int kDistanceColumnWidth = 90;

// A distance or intensity cell: its text is the value of its step at the last refresh, made
// only when the view asks for it (the visible rows).
class ScanValueItem : public QTableWidgetItem {
public:
    ScanValueItem(std::shared_ptr<const ScanTableValues> values, int column, int row)
        : QTableWidgetItem(UserType)
        , values_(std::move(values))
        , column_(column)
        , row_(row)
    {
    }

    QVariant data(int role) const override
    {
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return values_->filled ? QVariant(QString::number(values_->columns[column_][row_])) : QVariant();
        return QTableWidgetItem::data(role);
    }

    QTableWidgetItem *clone() const override { return new ScanValueItem(*this); }

private:
    std::shared_ptr<const ScanTableValues> values_;
    int column_;
    int row_;
};
// Paints the number cells, repainted with every scan. A plain cell (not selected, not current,
// no colours of its own) is its number on the view's base, placed where the style would place it:
// one run of text instead of the style's layout, elision and second shaping. Any other cell is
// left to the style.
class ScanValueDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QWidget *widget = opt.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        const bool plain = !(opt.state & (QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver))
            && !(opt.features & (QStyleOptionViewItem::Alternate | QStyleOptionViewItem::HasCheckIndicator
                                 | QStyleOptionViewItem::HasDecoration))
            && opt.backgroundBrush.style() == Qt::NoBrush
            && opt.displayAlignment == (Qt::AlignLeft | Qt::AlignVCenter)
            && opt.direction == Qt::LeftToRight && !opt.text.isEmpty();
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const QRect textRect = opt.rect.adjusted(margin, 0, -margin, 0);
        paintGridShare(painter, opt, style);
        if (!plain || !fits(opt, textRect.width())) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // As the style lays out one line: its height rounded, centred in whole pixels, the text
        // on the line's baseline.
        const QFontMetricsF metrics(opt.font);
        const int lineHeight = qRound(metrics.ascent() + metrics.descent());
        const int top = textRect.top() + (textRect.height() - lineHeight) / 2;
        QPalette::ColorGroup group = QPalette::Disabled;
        if (opt.state & QStyle::State_Enabled)
            group = (opt.state & QStyle::State_Active) ? QPalette::Normal : QPalette::Inactive;
        painter->save();
        painter->setClipRect(opt.rect);
        painter->setFont(opt.font);
        painter->setPen(opt.palette.color(group, QPalette::Text));
        painter->drawText(QPointF(textRect.left(), top + metrics.ascent()), opt.text);
        painter->restore();
    }

private:
    // The table's grid is left to the cells: each fills the line under it and the one to its
    // right, the pixels where the view would stroke its grid, in the style's grid colour. The
    // view's own grid pen draws pixel by pixel and cost as much as all the numbers together.
    static void paintGridShare(QPainter *painter, const QStyleOptionViewItem &opt, const QStyle *style)
    {
        const QColor color = QColor::fromRgba(
            static_cast<QRgb>(style->styleHint(QStyle::SH_Table_GridLineColor, &opt, opt.widget)));
        const QRect &cell = opt.rect;
        painter->fillRect(QRect(cell.left(), cell.bottom() + 1, cell.width() + 1, 1), color);
        painter->fillRect(QRect(cell.right() + 1, cell.top(), 1, cell.height()), color);
    }

    // Whether the text fits on one line without eliding or wrapping; digits only are measured by
    // the widest digit.
    bool fits(const QStyleOptionViewItem &opt, int width) const
    {
        for (const QChar c : opt.text) {
            if (!c.isDigit())
                return false;
        }
        if (widestDigit_ <= 0 || opt.font != font_) {
            font_ = opt.font;
            const QFontMetricsF metrics(font_);
            widestDigit_ = 0;
            for (char d = '0'; d <= '9'; ++d)
                widestDigit_ = std::max(widestDigit_, metrics.horizontalAdvance(QLatin1Char(d)));
        }
        return opt.text.size() * widestDigit_ <= width;
    }

    mutable QFont font_;
    mutable qreal widestDigit_ = 0;
};
} // namespace

DATA_TABLE::DATA_TABLE(const ScanBuffers *scan, QTableWidget *table, QLabel *arrival)
    : scan_(scan)
    , table_(table)
    , arrival_(arrival)
    , values_(std::make_shared<ScanTableValues>())
{
    table_->setColumnCount(3);
    table_->setRowCount(kRows);
    QHeaderView *rows = table_->verticalHeader();
    rows->setMinimumSectionSize(1);
    rows->setDefaultSectionSize(22);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setVisible(false);
    QHeaderView *columns = table_->horizontalHeader();
    columns->setDefaultAlignment(Qt::AlignJustify);
    columns->setStretchLastSection(true);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A refresh repaints the whole table, the step numbers too.
    // The cells draw the grid (ScanValueDelegate); the view keeps room for it.
    table_->setShowGrid(true);
    table_->setGridStyle(Qt::NoPen);
    auto *numbers = new ScanValueDelegate(table_);
    for (int column = 0; column < 3; ++column)
        table_->setItemDelegateForColumn(column, numbers);
    {
        // 1620 items: the view hears of them once, not item by item.
        QAbstractItemModel *model = table_->model();
        const QSignalBlocker quiet(model);
        for (int row = 0; row < kRows; ++row) {
            table_->setItem(row, 0, new QTableWidgetItem(QString::number(row + 1)));
            table_->setItem(row, 1, new ScanValueItem(values_, 0, row));
            table_->setItem(row, 2, new ScanValueItem(values_, 1, row));
        }
    }
    emit table_->model()->dataChanged(table_->model()->index(0, 0), table_->model()->index(kRows - 1, 2));
    applyHeaderLabels();
    if (arrival_) {
        // The time changes with every scan, many times a second: a label that keeps one size, that
        // of the widest time, spares the dock from working out its layout again each time.
        const QString shown = arrival_->text();
        int widest = 0;
        QSize size;
        for (QChar digit = u'0'; digit <= u'9'; digit = QChar(digit.unicode() + 1)) {
            arrival_->setText(QStringLiteral("%1%1:%1%1:%1%1.%1%1%1").arg(digit));
            const QSize hint = arrival_->sizeHint();
            if (hint.width() > widest) {
                widest = hint.width();
                size = hint;
            }
        }
        arrival_->setText(shown);
        arrival_->setFixedSize(size);
        // It paints its own background, the dock's colour, so that a new time repaints the label
        // alone and not the dock behind it.
        arrival_->setAutoFillBackground(true);
    }
}

DATA_TABLE::~DATA_TABLE() = default;

void DATA_TABLE::DataTableWidgetDisplay()
{
    // Over Ethernet the polled arrays stay empty: the streamed revolution is the scan.
    if (scan_->LinkType == 1) {
        cloudAsScanSteps(*scan_, values_->columns[0], values_->columns[1]);
    } else {
        std::copy(std::begin(scan_->ScanDistance), std::end(scan_->ScanDistance), values_->columns[0]);
        std::copy(std::begin(scan_->ScanIntensity), std::end(scan_->ScanIntensity), values_->columns[1]);
    }
    values_->filled = true;
    showArrivalTime();
    QAbstractItemModel *model = table_->model();
    emit model->dataChanged(model->index(0, 1), model->index(kRows - 1, 2), {Qt::DisplayRole});
}

void DATA_TABLE::intensityArrived()
{
    if (scan_->LinkType != 1)
        DataTableWidgetDisplay();
}

void DATA_TABLE::showArrivalTime()
{
    if (!arrival_)
        return;
    constexpr qint64 dayMs = 24 * 3600 * 1000;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (offsetCheckedAt_ < 0 || now - offsetCheckedAt_ >= 60 * 1000 || now < offsetCheckedAt_) {
        utcOffsetMs_ = qint64(QDateTime::fromMSecsSinceEpoch(now).offsetFromUtc()) * 1000;
        offsetCheckedAt_ = now;
    }
    const qint64 local = ((now + utcOffsetMs_) % dayMs + dayMs) % dayMs;
    arrival_->setText(QTime::fromMSecsSinceStartOfDay(int(local)).toString(QStringLiteral("HH:mm:ss.zzz")));
}

void DATA_TABLE::applyHeaderLabels()
{
    table_->setHorizontalHeaderLabels({tr("Step"), tr("Distance[mm]"), tr("Intensity")});
    // 40 and 90 pixels are the least; a header that needs more in this language and font widens
    // its column, so that no header is cut.
    QHeaderView *header = table_->horizontalHeader();
    table_->setColumnWidth(0, std::max(kStepColumnWidth, header->sectionSizeHint(0)));
    table_->setColumnWidth(1, std::max(kDistanceColumnWidth, header->sectionSizeHint(1)));
    // The stretching last column falls back to this width when the table is narrower than all three.
    table_->setColumnWidth(2, header->sectionSizeHint(2));
}

void DATA_TABLE::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        applyHeaderLabels();
    QTableWidget::changeEvent(event);
}
