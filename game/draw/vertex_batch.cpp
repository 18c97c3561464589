#include "game/draw/vertex_batch.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Whole triangles and lines per array.
constexpr std::size_t triangleVertices = 3 * 32768;
constexpr std::size_t lineVertices = 2 * 8192;

// The grid covers the playfield frame with a margin; anything beyond lands in its edge cells.
constexpr float gridLeft = -64;
constexpr float gridTop = -64;
constexpr float cellSize = 4;
constexpr int gridColumns = 112;
constexpr int gridRows = 132;
// A rasterised edge reaches up to a pixel (about a unit) beyond its geometry, and a point off
// the z = 0 plane (the turning dart) shows up to two units off its x and y; the margin is
// added to both the triangle's box and the lines'.
constexpr float cellMargin = 2;

int cellIndex(float value, float origin, int cells) {
    const float cell = std::floor((value - origin) / cellSize);
    if (!(cell >= 0)) {  // also a NaN
        return 0;
    }
    return std::min(static_cast<int>(std::min(cell, static_cast<float>(cells - 1))), cells - 1);
}

}  // namespace

VertexBatch::VertexBatch()
    : triangles(triangleVertices),
      lines(lineVertices),
      lineCells(static_cast<std::size_t>(gridColumns) * gridRows),
      marked(noCells) {}

void VertexBatch::setColor(float r, float g, float b, float a) {
    color[0] = r;
    color[1] = g;
    color[2] = b;
    color[3] = a;
}

void VertexBatch::push(std::vector<Vertex>& array, std::size_t& count, const Point& p) const {
    array[count++] = Vertex{p.x, p.y, p.z, color[0], color[1], color[2], color[3]};
}

VertexBatch::CellSpan VertexBatch::cellsOf(const Point* points, int n) const {
    float left = points[0].x;
    float right = points[0].x;
    float top = points[0].y;
    float bottom = points[0].y;
    for (int i = 1; i < n; ++i) {
        left = std::min(left, points[i].x);
        right = std::max(right, points[i].x);
        top = std::min(top, points[i].y);
        bottom = std::max(bottom, points[i].y);
    }
    return {cellIndex(left - cellMargin, gridLeft, gridColumns),
            cellIndex(top - cellMargin, gridTop, gridRows),
            cellIndex(right + cellMargin, gridLeft, gridColumns),
            cellIndex(bottom + cellMargin, gridTop, gridRows)};
}

bool VertexBatch::touchesLines(const CellSpan& span) const {
    for (int row = span.top; row <= span.bottom; ++row) {
        const std::uint8_t* cells = &lineCells[static_cast<std::size_t>(row) * gridColumns];
        for (int column = span.left; column <= span.right; ++column) {
            if (cells[column] != 0) {
                return true;
            }
        }
    }
    return false;
}

void VertexBatch::markLines(const CellSpan& span) {
    marked.left = std::min(marked.left, span.left);
    marked.top = std::min(marked.top, span.top);
    marked.right = std::max(marked.right, span.right);
    marked.bottom = std::max(marked.bottom, span.bottom);
    for (int row = span.top; row <= span.bottom; ++row) {
        std::uint8_t* cells = &lineCells[static_cast<std::size_t>(row) * gridColumns];
        std::memset(cells + span.left, 1, static_cast<std::size_t>(span.right - span.left + 1));
    }
}

void VertexBatch::emitTriangle(const Point& a, const Point& b, const Point& c) {
    if (lineCount > 0) {
        const Point corners[] = {a, b, c};
        if (touchesLines(cellsOf(corners, 3))) {
            flush();
        }
    }
    if (triangleCount == triangles.size()) {
        flush();
    }
    push(triangles, triangleCount, a);
    push(triangles, triangleCount, b);
    push(triangles, triangleCount, c);
}

void VertexBatch::emitLine(const Point& a, const Point& b) {
    if (lineCount == lines.size()) {
        flush();
    }
    const Point ends[] = {a, b};
    markLines(cellsOf(ends, 2));
    push(lines, lineCount, a);
    push(lines, lineCount, b);
}

void VertexBatch::send(std::vector<Vertex>& array, std::size_t& count, unsigned int mode) {
    if (count == 0) {
        return;
    }
    glVertexPointer(3, GL_FLOAT, sizeof(Vertex), &array[0].x);
    glColorPointer(4, GL_FLOAT, sizeof(Vertex), &array[0].r);
    glDrawArrays(mode, 0, static_cast<GLsizei>(count));
    count = 0;
    ++drawCount;
}

void VertexBatch::flush() {
    if (triangleCount == 0 && lineCount == 0) {
        return;
    }
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    send(triangles, triangleCount, GL_TRIANGLES);
    send(lines, lineCount, GL_LINES);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    for (int row = marked.top; row <= marked.bottom; ++row) {
        std::memset(&lineCells[static_cast<std::size_t>(row) * gridColumns + marked.left], 0,
                    static_cast<std::size_t>(marked.right - marked.left + 1));
    }
    marked = noCells;
}
