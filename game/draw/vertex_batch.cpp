#include "game/draw/vertex_batch.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Corners, triangles (three indices each) and lines (two vertices each) per array.
constexpr std::size_t cornerVertices = 65536;
constexpr std::size_t triangleIndices = 3 * std::size_t{65536};
constexpr std::size_t lineVertices = 2 * std::size_t{8192};

// The grid covers the playfield frame with a margin; anything beyond lands in its edge cells.
constexpr float gridLeft = -64;
constexpr float gridTop = -64;
constexpr float cellSize = 4;
constexpr int gridColumns = 112;
constexpr int gridRows = 132;
// A software rasteriser (Mesa's llvmpipe) starts on what it has been sent only at a flush: sent
// in parts of about this many vertices, its threads draw one part while this one gathers the
// next.
constexpr std::size_t flushEvery = 10000;
// A rasterised edge reaches up to a pixel (about a unit) beyond its geometry, and a point off
// the z = 0 plane (the turning dart) shows up to two units off its x and y; the margin is
// added to both the triangle's box and the lines'.
constexpr float cellMargin = 2;

int cellIndex(float value, float origin, int cells) {
    const float cell = std::floor((value - origin) / cellSize);
    if (!(cell >= 0)) {  // also a NaN
        return 0;
    }
    return static_cast<int>(std::min(cell, static_cast<float>(cells - 1)));
}

}  // namespace

VertexBatch::VertexBatch()
    : fanCorners(cornerVertices),
      triangles(triangleIndices),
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

VertexBatch::CellSpan VertexBatch::cellsOf(const Point* points, int n) {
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
        std::memset(cells + span.left, 1, static_cast<std::size_t>(span.right - span.left) + 1);
    }
}

void VertexBatch::emitFan(const Point* corners, int n) {
    if (lineCount > 0 && touchesLines(cellsOf(corners, n))) {
        flush();
    }
    const auto triangleCount = static_cast<std::size_t>(n - 2);
    if (triangleIndexCount + lineCount >= flushEvery ||
        cornerCount + static_cast<std::size_t>(n) > fanCorners.size() ||
        triangleIndexCount + 3 * triangleCount > triangles.size()) {
        flush();
    }
    const auto first = static_cast<std::uint32_t>(cornerCount);
    for (int i = 0; i < n; ++i) {
        push(fanCorners, cornerCount, corners[i]);
    }
    for (std::uint32_t i = 1; i + 1 < static_cast<std::uint32_t>(n); ++i) {
        triangles[triangleIndexCount++] = first;
        triangles[triangleIndexCount++] = first + i;
        triangles[triangleIndexCount++] = first + i + 1;
    }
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

void VertexBatch::setPointers(const std::vector<Vertex>& array) {
    glVertexPointer(3, GL_FLOAT, sizeof(Vertex), &array[0].x);
    glColorPointer(4, GL_FLOAT, sizeof(Vertex), &array[0].r);
}

void VertexBatch::flush() {
    if (cornerCount == 0 && lineCount == 0) {
        return;
    }
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    if (triangleIndexCount > 0) {
        setPointers(fanCorners);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(triangleIndexCount), GL_UNSIGNED_INT,
                       triangles.data());
        ++drawCount;
    }
    if (lineCount > 0) {
        setPointers(lines);
        glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(lineCount));
        ++drawCount;
    }
    sentSinceFlush += triangleIndexCount + lineCount;
    if (sentSinceFlush >= flushEvery) {
        glFlush();
        sentSinceFlush = 0;
    }
    cornerCount = 0;
    triangleIndexCount = 0;
    lineCount = 0;
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    for (int row = marked.top; row <= marked.bottom; ++row) {
        std::memset(&lineCells[static_cast<std::size_t>(row) * gridColumns + marked.left], 0,
                    static_cast<std::size_t>(marked.right - marked.left) + 1);
    }
    marked = noCells;
}
