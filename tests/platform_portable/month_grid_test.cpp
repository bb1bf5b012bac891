#include "platform/portable/month_grid.h"

#include <gtest/gtest.h>

#include <string>

namespace ombrelix {
namespace {

TEST(MonthGrid, GeometryOfTheCalendarWindowsGrid) {
  const GridGeometry g = GridGeometry::ForClient(313, 116);
  EXPECT_EQ(g.ColumnWidth, 43);
  EXPECT_EQ(g.RowHeight, 15);
  EXPECT_EQ(g.CellRect(GridCell{0, 0}), (GridRect{0, 0, 43, 15}));
  EXPECT_EQ(g.CellRect(GridCell{1, 1}), (GridRect{44, 16, 87, 31}));
  EXPECT_EQ(g.CellRect(GridCell{6, 6}), (GridRect{264, 96, 307, 111}));
}

TEST(MonthGrid, HitTest) {
  const GridGeometry g = GridGeometry::ForClient(313, 116);
  struct Case {
    int x, y;
    std::optional<GridCell> cell;
  };
  const Case cases[] = {
      {0, 0, GridCell{0, 0}},     {42, 14, GridCell{0, 0}}, {44, 16, GridCell{1, 1}},
      {306, 110, GridCell{6, 6}}, {43, 5, std::nullopt},    {5, 15, std::nullopt},
      {307, 50, std::nullopt},    {50, 111, std::nullopt},  {312, 115, std::nullopt},
      {-1, 5, std::nullopt},      {5, -1, std::nullopt},    {400, 400, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(g.HitTest(c.x, c.y), c.cell) << c.x << "," << c.y;
  }
  // Every point of every cell's rectangle hits that cell.
  for (int row = 0; row < kGridRows; ++row) {
    for (int column = 0; column < kGridColumns; ++column) {
      const GridRect r = g.CellRect(GridCell{row, column});
      for (int y = r.Top; y < r.Bottom; ++y) {
        for (int x = r.Left; x < r.Right; ++x) {
          ASSERT_EQ(g.HitTest(x, y), (GridCell{row, column})) << x << "," << y;
        }
      }
    }
  }
}

TEST(MonthGrid, DegenerateClientHitsNothing) {
  const GridGeometry g = GridGeometry::ForClient(3, 3);
  EXPECT_EQ(g.ColumnWidth, 0);
  EXPECT_EQ(g.HitTest(0, 0), std::nullopt);
}

// The grid drawn as text, "." for an empty cell.
std::string Picture(const MonthLayout& layout) {
  std::string out;
  for (int row = 1; row < kGridRows; ++row) {
    for (int column = 0; column < kGridColumns; ++column) {
      const std::optional<int> day = layout.DayAt(GridCell{row, column});
      std::string cell = day ? std::to_string(*day) : ".";
      out += std::string(3 - cell.size(), ' ') + cell;
    }
    out += "\n";
  }
  return out;
}

TEST(MonthGrid, June1996StartsOnSaturday) {
  const MonthLayout june(1996, 6, 0);
  EXPECT_EQ(Picture(june),
            "  .  .  .  .  .  .  1\n"
            "  2  3  4  5  6  7  8\n"
            "  9 10 11 12 13 14 15\n"
            " 16 17 18 19 20 21 22\n"
            " 23 24 25 26 27 28 29\n"
            " 30  .  .  .  .  .  .\n");
  for (int column = 0; column < kGridColumns; ++column) {
    EXPECT_EQ(june.HeaderDay(column), column);
    EXPECT_EQ(june.DayAt(GridCell{0, column}), std::nullopt);
  }
  EXPECT_EQ(june.CellOf(1), (GridCell{1, 6}));
  EXPECT_EQ(june.CellOf(19), (GridCell{4, 3}));
  EXPECT_EQ(june.CellOf(30), (GridCell{6, 0}));
}

TEST(MonthGrid, OtherFirstWeekdays) {
  // February 2015 starts on Sunday and fills exactly four rows.
  EXPECT_EQ(Picture(MonthLayout(2015, 2, 0)),
            "  1  2  3  4  5  6  7\n"
            "  8  9 10 11 12 13 14\n"
            " 15 16 17 18 19 20 21\n"
            " 22 23 24 25 26 27 28\n"
            "  .  .  .  .  .  .  .\n"
            "  .  .  .  .  .  .  .\n");
  const MonthLayout mondayFirst(1996, 6, 1);
  EXPECT_EQ(mondayFirst.HeaderDay(0), 1);
  EXPECT_EQ(mondayFirst.HeaderDay(6), 0);
  EXPECT_EQ(mondayFirst.CellOf(1), (GridCell{1, 5}));
  EXPECT_EQ(mondayFirst.CellOf(30), (GridCell{5, 6}));
  // 1 January 0001 is a Monday; 31 December 9999 a Friday.
  EXPECT_EQ(MonthLayout(1, 1, 0).CellOf(1), (GridCell{1, 1}));
  EXPECT_EQ(MonthLayout(9999, 12, 0).CellOf(31), (GridCell{5, 5}));
}

TEST(MonthGrid, EveryDayHasOneCellInTheBody) {
  for (int month = 1; month <= 12; ++month) {
    for (int start = 0; start < 7; ++start) {
      const MonthLayout layout(2024, month, start);
      for (int day = 1; day <= layout.DaysInMonth(); ++day) {
        const GridCell cell = layout.CellOf(day);
        ASSERT_GE(cell.Row, 1);
        ASSERT_LT(cell.Row, kGridRows);
        ASSERT_EQ(layout.DayAt(cell), day) << month << "/" << start;
      }
    }
  }
}

TEST(MonthGrid, KeyMovesStayInTheMonth) {
  const MonthLayout june(1996, 6, 0);  // 30 days, the 1st a Saturday
  struct Case {
    int from;
    GridKey key;
    int to;
  };
  const Case cases[] = {
      {19, GridKey::Left, 18},     {19, GridKey::Right, 20},    {1, GridKey::Left, 1},
      {30, GridKey::Right, 30},    {8, GridKey::Right, 9},      {9, GridKey::Left, 8},
      {19, GridKey::Up, 12},       {19, GridKey::Down, 26},     {7, GridKey::Up, 7},
      {8, GridKey::Up, 1},         {23, GridKey::Down, 30},     {24, GridKey::Down, 24},
      {19, GridKey::Home, 1},      {19, GridKey::End, 30},      {1, GridKey::Home, 1},
      {19, GridKey::PageUp, 5},    {19, GridKey::PageDown, 26}, {30, GridKey::PageUp, 2},
      {2, GridKey::PageDown, 30},  {1, GridKey::PageDown, 29},  {5, GridKey::PageUp, 5},
      {29, GridKey::PageDown, 29},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(june.Move(c.from, c.key), c.to)
        << "from " << c.from << " key " << static_cast<int>(c.key);
  }
  const MonthLayout february(1997, 2, 0);
  EXPECT_EQ(february.Move(27, GridKey::End), 28);
  EXPECT_EQ(february.Move(28, GridKey::Right), 28);
  EXPECT_EQ(february.Move(21, GridKey::PageDown), 28);
}

// Guards the grid's own keys: Page Up and Page Down keep their move within
// the month unless Shift (no Alt) asks for a step; no other key steps.
TEST(MonthGrid, OnlyShiftedPageKeysStepTheMonthOrTheYear) {
  struct Case {
    GridKey key;
    bool shift, control, alt;
    GridKey is;
  };
  const Case cases[] = {
      {GridKey::PageUp, false, false, false, GridKey::PageUp},
      {GridKey::PageDown, false, false, false, GridKey::PageDown},
      {GridKey::PageUp, true, false, false, GridKey::MonthBack},
      {GridKey::PageDown, true, false, false, GridKey::MonthForward},
      {GridKey::PageUp, true, true, false, GridKey::YearBack},
      {GridKey::PageDown, true, true, false, GridKey::YearForward},
      {GridKey::PageUp, false, true, false, GridKey::PageUp},
      {GridKey::PageDown, true, false, true, GridKey::PageDown},
      {GridKey::PageUp, true, true, true, GridKey::PageUp},
      {GridKey::Home, true, true, false, GridKey::Home},
      {GridKey::Left, true, false, false, GridKey::Left},
      {GridKey::Down, true, true, false, GridKey::Down},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.key) << " shift " << c.shift
                                    << " ctrl " << c.control << " alt " << c.alt);
    EXPECT_EQ(GridKeyWith(c.key, c.shift, c.control, c.alt), c.is);
    EXPECT_EQ(IsGridStep(c.is), c.is != c.key);
  }
  // A step moves no day within the month.
  const MonthLayout june(1996, 6, 0);
  for (GridKey step : {GridKey::MonthBack, GridKey::MonthForward, GridKey::YearBack,
                       GridKey::YearForward}) {
    EXPECT_EQ(june.Move(19, step), 19);
  }
}

}  // namespace
}  // namespace ombrelix
