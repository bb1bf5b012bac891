// The month grid: drawn by the program, its rows of cells told to the page
// for screen readers; the page reports its clicks and keys.
#include <optional>
#include <string>
#include <vector>

#include "platform/portable/backend.h"
#include "platform/portable/month_grid.h"
#include "platform/portable/scale.h"
#include "platform/ui/application.h"
#include "platform/ui/calendar.h"
#include "platform/web/dom.h"
#include "platform/web/page.h"

namespace ombrelix {

// The 2-pixel sunken edge lies outside the client area.
void NativeControl::Create(const TCalendarSettings& s) {
  const TRect outer = ScaleBounds(s.Bounds, 96);
  Make(page::Kind::Calendar, "",
       TRect{outer.Left + 2, outer.Top + 2, outer.Right - 2, outer.Bottom - 2}, s.Color,
       page::Extra::Painted);
  ombrelix_dom_style(Id, "Arial", 11, 0, 0, clBlack, page::Align::Left, 0, 0);
  Tell();
}

// The grid's rows of cells for screen readers, over the cells drawn: the
// header's day abbreviations, then each cell's day and name (none for an
// empty cell); the month tells the page when the cells are another
// month's, which are then new cells, and a step to the same day of
// another month is heard as a focus move.
void NativeControl::TellGrid(const TCalendar& grid) {
  const RegionalSettings& regional = Regional();
  const MonthLayout layout = grid.Layout();
  const GridGeometry geometry = grid.Geometry();
  const std::vector<TAccessiblePart> parts = grid.AccessibleParts();
  std::string header;
  for (int column = 0; column < kGridColumns; ++column) {
    if (column > 0) header += '\x1E';
    header += regional.DayAbbreviations[static_cast<size_t>(layout.HeaderDay(column))];
  }
  std::string cells;
  int current = -1;
  for (int row = 1; row < kGridRows; ++row) {
    for (int column = 0; column < kGridColumns; ++column) {
      const int index = (row - 1) * kGridColumns + column;
      if (index > 0) cells += '\x1E';
      const std::optional<int> day = layout.DayAt(GridCell{row, column});
      if (!day) continue;
      const TAccessiblePart& part = parts[static_cast<size_t>(*day - 1)];
      cells += std::to_string(*day) + '\x1F' + part.Name;
      if (part.Current) current = index;
    }
  }
  const Date date = grid.SelectedDate();
  ombrelix_dom_grid(Id, header.c_str(), cells.c_str(), current, date.Year * 12 + date.Month,
                    geometry.ColumnWidth, geometry.RowHeight, geometry.LineWidth);
}

void TCalendar::CreateNative(const TCalendarSettings& s) { MakeNative<NativeControl>(*this, s); }

void TCalendar::AnnounceDate() { NativeOf(*this).Tell(); }

namespace {

// A key the page reports in the grid, with the modifiers held: the grid's
// key, or none where a chord the grid does not step with stays the
// browser's, as before (Ctrl+Page Down moves to the next tab).
std::optional<GridKey> PageGridKey(int key, int held) {
  static_assert(page::GridKey::Left == static_cast<int>(GridKey::Left) &&
                page::GridKey::Right == static_cast<int>(GridKey::Right) &&
                page::GridKey::Up == static_cast<int>(GridKey::Up) &&
                page::GridKey::Down == static_cast<int>(GridKey::Down) &&
                page::GridKey::Home == static_cast<int>(GridKey::Home) &&
                page::GridKey::End == static_cast<int>(GridKey::End) &&
                page::GridKey::PageUp == static_cast<int>(GridKey::PageUp) &&
                page::GridKey::PageDown == static_cast<int>(GridKey::PageDown));
  if (key < page::GridKey::Left || key > page::GridKey::PageDown) return std::nullopt;
  using page::Held;
  const GridKey gridKey = GridKeyWith(static_cast<GridKey>(key), (held & Held::Shift) != 0,
                                      (held & Held::Ctrl) != 0, (held & Held::AltOrMeta) != 0);
  if ((held & (Held::Ctrl | Held::AltOrMeta)) != 0 && !IsGridStep(gridKey)) return std::nullopt;
  return gridKey;
}

TCalendar* GridOf(NativeControl* native) {
  return native ? dynamic_cast<TCalendar*>(&native->Control) : nullptr;
}

}  // namespace

}  // namespace ombrelix

// A press at x, y on the grid's face.
OMBRELIX_WEB_EVENT void ombrelix_web_grid_click(ombrelix::NativeControl* native, int x, int y) {
  ombrelix::Report([=] {
    if (auto* grid = ombrelix::GridOf(native)) grid->ClickAt(x, y);
  });
}

// One of the grid's keys (page::GridKey) with the modifiers held
// (page::Held); answers 1 where the grid took it.
OMBRELIX_WEB_EVENT int ombrelix_web_grid_key(ombrelix::NativeControl* native, int key, int held) {
  const std::optional<ombrelix::GridKey> gridKey = ombrelix::PageGridKey(key, held);
  // A key that fails (a step past the range's ends) was taken still.
  int taken = native && gridKey ? 1 : 0;
  ombrelix::Report([&] {
    ombrelix::TCalendar* grid = ombrelix::GridOf(native);
    taken = grid && gridKey ? 1 : 0;
    if (taken) grid->KeyDown(*gridKey);
  });
  return taken;
}
