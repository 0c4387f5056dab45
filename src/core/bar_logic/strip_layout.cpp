#include "core/bar_logic/strip_layout.hpp"

#include <algorithm>
#include <vector>

namespace pebble {

namespace {

constexpr int kGroupGap = 5;  // between the days, the month buttons and the others
constexpr int kLabelMargin = 4;

// The labels' row (a horizontal strip) or stack (a vertical one).
struct Labels {
    CellRect year, slash, month;
    int end = 0;  // where the cells may start
};

Labels RowLabels(const StripTexts& t, int height) {
    const int h = std::max({t.year.height, t.slash.height, t.month.height});
    const int y = std::max(0, (height - h) / 2);
    Labels l;
    l.year = {kLabelMargin, y, t.year.width, h};
    l.slash = {l.year.x + l.year.width, y, t.slash.width, h};
    l.month = {l.slash.x + l.slash.width, y, t.month.width, h};
    l.end = l.month.x + l.month.width + kLabelMargin;
    return l;
}

Labels ColumnLabels(const StripTexts& t, int width) {
    const auto centred = [width](TextExtent e, int y) {
        return CellRect{std::max(0, (width - e.width) / 2), y, e.width, e.height};
    };
    Labels l;
    l.year = centred(t.year, 1);
    l.slash = centred(t.slash, l.year.y + l.year.height);
    l.month = centred(t.month, l.slash.y + l.slash.height);
    l.end = l.month.y + l.month.height + 1;
    return l;
}

// The largest cell size c (capped) for which lead + 31 c + the buttons fit in
// `length`; the arrows and the other buttons are at least `arrow` and `button`.
int CellSize(int length, int lead, int cap, int arrow, int button) {
    int c = std::min((length - lead - 2 * kGroupGap) / 37, cap);
    const auto total = [&](int s) {
        return lead + 31 * s + kGroupGap + 3 * std::max(s, arrow) + kGroupGap + 3 * std::max(s, button);
    };
    while (c > 0 && total(c) > length) --c;
    return std::max(c, 0);
}

StripLayout RowLayout(Edge edge, int width, int height, int screenWidth, const StripTexts& t) {
    StripLayout l;
    const Labels labels = RowLabels(t, height);
    l.year = labels.year;
    l.slash = labels.slash;
    l.month = labels.month;
    const int arrowNeed = CellNeed(t.arrow, t.cellEdge).width;
    const int buttonNeed = CellNeed(t.button, t.cellEdge).width;
    const int c = CellSize(width, labels.end, screenWidth / 10, arrowNeed, buttonNeed);
    const int a = std::max(c, arrowNeed);
    const int b = std::max(c, buttonNeed);
    const int band = std::min(height, CellNeed(t.weekday, t.cellEdge).height);
    const bool top = edge == Edge::kTop;
    const int dayY = top ? band : 0;
    const int weekdayY = top ? 0 : height - band;
    for (int i = 0; i < 31; ++i) {
        const int x = labels.end + i * c;
        l.dayCells[static_cast<std::size_t>(i)] = {x, dayY, c, height - band};
        l.weekdayCells[static_cast<std::size_t>(i)] = {x, weekdayY, c, band};
    }
    const int x0 = labels.end + 31 * c + kGroupGap;
    l.previous = {x0, 0, a, height};
    l.current = {x0 + a, 0, a, height};
    l.next = {x0 + 2 * a, 0, a, height};
    const int x1 = x0 + 3 * a + kGroupGap;
    l.settings = {x1, 0, b, height};
    l.hide = {x1 + b, 0, b, height};
    l.exit = {x1 + 2 * b, 0, b, height};
    return l;
}

StripLayout ColumnLayout(Edge edge, int width, int height, int screenHeight, const StripTexts& t) {
    StripLayout l;
    const Labels labels = ColumnLabels(t, width);
    l.year = labels.year;
    l.slash = labels.slash;
    l.month = labels.month;
    const int arrowNeed = CellNeed(t.arrow, t.cellEdge).height;
    const int buttonNeed = CellNeed(t.button, t.cellEdge).height;
    const int c = CellSize(height, labels.end, screenHeight / 10, arrowNeed, buttonNeed);
    const int a = std::max(c, arrowNeed);
    const int b = std::max(c, buttonNeed);
    const int band = std::min(width, CellNeed(t.weekday, t.cellEdge).width);
    const bool left = edge == Edge::kLeft;
    const int dayX = left ? band : 0;
    const int weekdayX = left ? 0 : width - band;
    for (int i = 0; i < 31; ++i) {
        const int y = labels.end + i * c;
        l.dayCells[static_cast<std::size_t>(i)] = {dayX, y, width - band, c};
        l.weekdayCells[static_cast<std::size_t>(i)] = {weekdayX, y, band, c};
    }
    const int y0 = labels.end + 31 * c + kGroupGap;
    l.previous = {0, y0, width, a};
    l.current = {0, y0 + a, width, a};
    l.next = {0, y0 + 2 * a, width, a};
    const int y1 = y0 + 3 * a + kGroupGap;
    l.settings = {0, y1, width, b};
    l.hide = {0, y1 + b, width, b};
    l.exit = {0, y1 + 2 * b, width, b};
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
    return horizontal ? RowLayout(edge, width, height, screenWidth, texts)
                      : ColumnLayout(edge, width, height, screenHeight, texts);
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
    if (horizontal) {
        const int labels = std::max({t.year.height, t.slash.height, t.month.height});
        return std::max({CellNeed(t.weekday, t.cellEdge).height + CellNeed(t.dayNumber, t.cellEdge).height,
                         CellNeed(t.arrow, t.cellEdge).height, CellNeed(t.button, t.cellEdge).height, labels});
    }
    // The labels keep a pixel clear of the strip's border on each side.
    return std::max({CellNeed(t.weekday, t.cellEdge).width + CellNeed(t.dayNumber, t.cellEdge).width,
                     CellNeed(t.arrow, t.cellEdge).width, CellNeed(t.button, t.cellEdge).width, t.year.width + 2,
                     t.slash.width + 2, t.month.width + 2});
}

}  // namespace pebble
