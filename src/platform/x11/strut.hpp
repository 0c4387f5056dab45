#pragma once
// The twelve _NET_WM_STRUT_PARTIAL values of a bar, and the strip a window's
// struts hold. Root coordinates, device pixels.
#include <array>
#include <cstdint>

#include "core/dock/dock_geometry.hpp"
#include "platform/appbar/appbar_shell.hpp"

namespace pebble {

enum StrutIndex : std::size_t {
    kStrutLeft,
    kStrutRight,
    kStrutTop,
    kStrutBottom,
    kStrutLeftStartY,
    kStrutLeftEndY,
    kStrutRightStartY,
    kStrutRightEndY,
    kStrutTopStartX,
    kStrutTopEndX,
    kStrutBottomStartX,
    kStrutBottomEndX,
    kStrutCount
};
using StrutValues = std::array<std::uint32_t, kStrutCount>;

// Struts reserving rc on `edge` of a root window of the given size. An empty
// rc (or an unknown edge) gives zero struts: a hidden or removed bar.
StrutValues StrutsFor(Edge edge, const DockRect& rc, DockSize root);

// The strip that struts hold on `edge`, as a rectangle; empty when none.
DockRect StrutStrip(Edge edge, const StrutValues& struts, DockSize root);

}  // namespace pebble
