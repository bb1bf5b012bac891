#include "platform/portable/month_grid.h"

namespace ombrelix {

GridGeometry GridGeometry::ForClient(int clientWidth, int clientHeight, int lineWidth) {
  GridGeometry g;
  g.LineWidth = lineWidth;
  g.ColumnWidth = (clientWidth - (kGridColumns - 1) * lineWidth) / kGridColumns;
  g.RowHeight = (clientHeight - (kGridRows - 1) * lineWidth) / kGridRows;
  if (g.ColumnWidth < 0) g.ColumnWidth = 0;
  if (g.RowHeight < 0) g.RowHeight = 0;
  return g;
}

GridRect GridGeometry::CellRect(const GridCell& cell) const {
  const int left = cell.Column * (ColumnWidth + LineWidth);
  const int top = cell.Row * (RowHeight + LineWidth);
  return GridRect{left, top, left + ColumnWidth, top + RowHeight};
}

std::optional<GridCell> GridGeometry::HitTest(int x, int y) const {
  const int pitchX = ColumnWidth + LineWidth;
  const int pitchY = RowHeight + LineWidth;
  if (x < 0 || y < 0 || ColumnWidth <= 0 || RowHeight <= 0) return std::nullopt;
  const GridCell cell{y / pitchY, x / pitchX};
  if (cell.Column >= kGridColumns || cell.Row >= kGridRows) return std::nullopt;
  if (x % pitchX >= ColumnWidth || y % pitchY >= RowHeight) return std::nullopt;
  return cell;
}

MonthLayout::MonthLayout(int year, int month, int startOfWeek)
    : startOfWeek_(((startOfWeek % 7) + 7) % 7),
      firstColumn_((DayOfWeek(Date{year, month, 1}) - startOfWeek_ + 7) % 7),
      days_(ombrelix::DaysInMonth(year, month)) {}

int MonthLayout::HeaderDay(int column) const {
  return (startOfWeek_ + column) % 7;
}

std::optional<int> MonthLayout::DayAt(const GridCell& cell) const {
  if (cell.Row < 1 || cell.Row >= kGridRows || cell.Column < 0 || cell.Column >= kGridColumns) {
    return std::nullopt;
  }
  const int day = (cell.Row - 1) * kGridColumns + cell.Column - firstColumn_ + 1;
  if (day < 1 || day > days_) return std::nullopt;
  return day;
}

GridCell MonthLayout::CellOf(int day) const {
  const int index = firstColumn_ + day - 1;
  return GridCell{1 + index / kGridColumns, index % kGridColumns};
}

int MonthLayout::Move(int day, GridKey key) const {
  const auto within = [&](int to) { return to >= 1 && to <= days_ ? to : day; };
  switch (key) {
    case GridKey::Left:
      return within(day - 1);
    case GridKey::Right:
      return within(day + 1);
    case GridKey::Up:
      return within(day - 7);
    case GridKey::Down:
      return within(day + 7);
    case GridKey::Home:
      return 1;
    case GridKey::End:
      return days_;
    case GridKey::PageUp:
      return (day - 1) % 7 + 1;
    case GridKey::PageDown:
      return day + (days_ - day) / 7 * 7;
    case GridKey::MonthBack:
    case GridKey::MonthForward:
    case GridKey::YearBack:
    case GridKey::YearForward:
      break;
  }
  return day;
}

GridKey GridKeyWith(GridKey key, bool shift, bool control, bool alt) {
  if (!shift || alt || (key != GridKey::PageUp && key != GridKey::PageDown)) return key;
  const bool back = key == GridKey::PageUp;
  if (control) return back ? GridKey::YearBack : GridKey::YearForward;
  return back ? GridKey::MonthBack : GridKey::MonthForward;
}

}  // namespace ombrelix
