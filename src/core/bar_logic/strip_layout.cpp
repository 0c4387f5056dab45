#include "core/bar_logic/strip_layout.hpp"

#include <algorithm>
#include <vector>

namespace pebble {

namespace {

constexpr int kGroupGap = 5;  // between the days, the month buttons and the others
constexpr int kLabelMargin = 4;

// A row and a column are one layout along the strip's main axis (x in a row,
// y in a column) and across it; only the turn into screen rectangles differs.
struct Axes {
    bool horizontal = true;

    int Along(TextExtent e) const { return horizontal ? e.width : e.height; }
    int Across(TextExtent e) const { return horizontal ? e.height : e.width; }
    CellRect Rect(int along, int across, int length, int thickness) const {
        return horizontal ? CellRect{along, across, length, thickness} : CellRect{across, along, thickness, length};
    }
};

// The three labels one after another along the strip. A row's labels share
// one line, a margin before and after them; a column's are each centred
// across, a pixel clear of the strip's border.
struct Labels {
    CellRect year, slash, month;
    int end = 0;  // where the cells may start
};

Labels PlaceLabels(Axes axes, const StripTexts& t, int thickness) {
    const int margin = axes.horizontal ? kLabelMargin : 1;
    const int line = std::max({axes.Across(t.year), axes.Across(t.slash), axes.Across(t.month)});
    int along = margin;
    const auto place = [&](TextExtent e) {
        const int across = axes.horizontal ? line : axes.Across(e);
        const CellRect r = axes.Rect(along, std::max(0, (thickness - across) / 2), axes.Along(e), across);
        along += axes.Along(e);
        return r;
    };
    Labels l;
    l.year = place(t.year);
    l.slash = place(t.slash);
    l.month = place(t.month);
    l.end = along + margin;
    return l;
}

// What a cell size must fit along the strip: `lead` before the cells and
// the buttons after them in `length`, each cell at most `cap`, the arrows and
// the other buttons at least `arrow` and `button`.
struct CellRoom {
    int length = 0;
    int lead = 0;
    int cap = 0;
    int arrow = 0;
    int button = 0;
};

// The largest cell size c for which lead + 31 c + the buttons fit.
int CellSize(const CellRoom& room) {
    int c = std::min((room.length - room.lead - 2 * kGroupGap) / 37, room.cap);
    const auto total = [&](int s) {
        return room.lead + 31 * s + kGroupGap + 3 * std::max(s, room.arrow) + kGroupGap + 3 * std::max(s, room.button);
    };
    while (c > 0 && total(c) > room.length) --c;
    return std::max(c, 0);
}

// The strip's client size along and across its axis, and the screen's along
// it, which caps a cell at a tenth of it.
struct LineSize {
    int length = 0;
    int thickness = 0;
    int screenLength = 0;
};

StripLayout LineLayout(Axes axes, bool weekdaysFirst, LineSize size, const StripTexts& t) {
    const int thickness = size.thickness;
    StripLayout l;
    const Labels labels = PlaceLabels(axes, t, thickness);
    l.year = labels.year;
    l.slash = labels.slash;
    l.month = labels.month;
    const int arrowNeed = axes.Along(CellNeed(t.arrow, t.cellEdge));
    const int buttonNeed = axes.Along(CellNeed(t.button, t.cellEdge));
    const int c = CellSize({.length = size.length,
                            .lead = labels.end,
                            .cap = size.screenLength / 10,
                            .arrow = arrowNeed,
                            .button = buttonNeed});
    const int a = std::max(c, arrowNeed);
    const int b = std::max(c, buttonNeed);
    const int band = std::min(thickness, axes.Across(CellNeed(t.weekday, t.cellEdge)));
    const int dayAcross = weekdaysFirst ? band : 0;
    const int weekdayAcross = weekdaysFirst ? 0 : thickness - band;
    for (int i = 0; i < 31; ++i) {
        const int along = labels.end + i * c;
        l.dayCells[static_cast<std::size_t>(i)] = axes.Rect(along, dayAcross, c, thickness - band);
        l.weekdayCells[static_cast<std::size_t>(i)] = axes.Rect(along, weekdayAcross, c, band);
    }
    const int arrows = labels.end + 31 * c + kGroupGap;
    l.previous = axes.Rect(arrows, 0, a, thickness);
    l.current = axes.Rect(arrows + a, 0, a, thickness);
    l.next = axes.Rect(arrows + 2 * a, 0, a, thickness);
    const int buttons = arrows + 3 * a + kGroupGap;
    l.settings = axes.Rect(buttons, 0, b, thickness);
    l.hide = axes.Rect(buttons + b, 0, b, thickness);
    l.exit = axes.Rect(buttons + 2 * b, 0, b, thickness);
    return l;
}

bool Holds(const CellRect& r, TextExtent need) { return r.width >= need.width && r.height >= need.height; }

bool Overlap(const CellRect& a, const CellRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace

TextExtent CellNeed(TextExtent text, int edge) { return {text.width + 2 * edge, text.height + 2 * edge}; }

StripLayout ComputeStripLayout(bool horizontal, Edge edge, int width, int height, int screenWidth, int screenHeight,
                               const StripTexts& texts) {
    // The weekday cells face the screen edge.
    return horizontal ? LineLayout(Axes{true}, edge == Edge::kTop,
                                   {.length = width, .thickness = height, .screenLength = screenWidth}, texts)
                      : LineLayout(Axes{false}, edge == Edge::kLeft,
                                   {.length = height, .thickness = width, .screenLength = screenHeight}, texts);
}

bool LayoutFits(const StripLayout& l, const StripTexts& t, int width, int height) {
    std::vector<std::pair<CellRect, TextExtent>> all;
    for (std::size_t i = 0; i < 31; ++i) {
        all.emplace_back(l.dayCells[i], CellNeed(t.dayNumber, t.cellEdge));
        all.emplace_back(l.weekdayCells[i], CellNeed(t.weekday, t.cellEdge));
    }
    for (const CellRect& r : {l.previous, l.current, l.next}) all.emplace_back(r, CellNeed(t.arrow, t.cellEdge));
    for (const CellRect& r : {l.settings, l.hide, l.exit}) all.emplace_back(r, CellNeed(t.button, t.cellEdge));
    all.emplace_back(l.year, t.year);
    all.emplace_back(l.slash, t.slash);
    all.emplace_back(l.month, t.month);
    for (std::size_t i = 0; i < all.size(); ++i) {
        const CellRect& r = all[i].first;
        if (!Holds(r, all[i].second) || r.x < 0 || r.y < 0 || r.x + r.width > width || r.y + r.height > height)
            return false;
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            if (Overlap(r, all[j].first)) return false;
        }
    }
    return true;
}

int StripThickness(bool horizontal, const StripTexts& t) {
    const Axes axes{horizontal};
    const auto across = [&](TextExtent text) { return axes.Across(CellNeed(text, t.cellEdge)); };
    // A column's labels keep a pixel clear of the strip's border on each side.
    const int clear = horizontal ? 0 : 2;
    return std::max({across(t.weekday) + across(t.dayNumber), across(t.arrow), across(t.button),
                     axes.Across(t.year) + clear, axes.Across(t.slash) + clear, axes.Across(t.month) + clear});
}

}  // namespace pebble
