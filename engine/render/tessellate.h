#pragma once
// Turns the draw list's shapes into triangles for front ends that draw only triangles:
// outlines of rounded rects and ellipses, polygon fills (concave ones too) and thick lines.
#include <vector>

namespace bm {

// Points x0 y0 x1 y1 ... of a rect's outline, clockwise on screen, rounded by `radius`.
std::vector<float> roundRectPoints(float x, float y, float w, float h, float radius,
                                   float pixelsPerUnit);
// Points of the ellipse inside the box.
std::vector<float> ellipsePoints(float x, float y, float w, float h, float pixelsPerUnit);

// Triangles (x y, three points each) that fill a simple polygon, by ear clipping.
std::vector<float> fillPolygon(const std::vector<float>& points);
// Triangles of a line of that width along the points; `closed` joins the last to the first.
std::vector<float> strokeLine(const std::vector<float>& points, float width, bool closed);

} // namespace bm
