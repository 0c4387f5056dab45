#pragma once
// The screen edge the bar docks on, for every layer from the dock arithmetic
// to the desktop shell.

namespace pebble {

// The values are the codes the settings file stores (WINDOW position).
enum class Edge : int { kLeft = 0, kTop = 1, kRight = 2, kBottom = 3 };

constexpr bool IsHorizontalEdge(Edge edge) { return edge == Edge::kTop || edge == Edge::kBottom; }

constexpr int EdgeCode(Edge edge) { return static_cast<int>(edge); }

// The edge a stored code names. Anything but the four codes would make the
// bar cover the whole screen, so it falls back to the top.
constexpr Edge EdgeFromCode(int code) {
    return code >= EdgeCode(Edge::kLeft) && code <= EdgeCode(Edge::kBottom) ? static_cast<Edge>(code) : Edge::kTop;
}

}  // namespace pebble
