// The grid's day cells for screen readers, apart from the rest of the grid
// so that a program whose backend tells no parts does not carry them.
#include <vector>

#include "platform/portable/month_grid.h"
#include "platform/portable/short_date.h"
#include "platform/ui/application.h"
#include "platform/ui/calendar.h"

namespace ombrelix {

// Each named by its date, the month in words, the selected one current: a
// move is then a focus move, which every screen reader presents.
std::vector<TAccessiblePart> TCalendar::AccessibleParts() const {
  const RegionalSettings& regional = Regional();
  const GridGeometry geometry = Geometry();
  const MonthLayout layout = Layout();
  std::vector<TAccessiblePart> parts;
  for (int day = 1; day <= layout.DaysInMonth(); ++day) {
    const GridRect cell = geometry.CellRect(layout.CellOf(day));
    parts.push_back({SpokenDate(Date{date_.Year, date_.Month, day}, regional),
                     TRect{cell.Left, cell.Top, cell.Right, cell.Bottom}, day == date_.Day});
  }
  return parts;
}

}  // namespace ombrelix
