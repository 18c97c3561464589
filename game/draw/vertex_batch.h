#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/playfield/shape_canvas.h"

// A canvas that gathers flat-coloured fans of triangles and lines into vertex arrays and sends
// each kind as one draw (OpenGL 1.1 client arrays; the fans as indexed triangles, so that a
// corner they share is sent once), in the modelview frame current at flush(). What has been
// sent is flushed to OpenGL every ten thousand vertices or so.
//
// Blending makes the order of overlapping shapes visible, and triangles and lines go to the
// screen as two separate draws: so a triangle that would overlap a line gathered before it first
// sends what is gathered (triangles, then lines). Which cells of a coarse grid the gathered lines
// touch is kept for that; elsewhere the two arrays grow without a draw. The arrays are made once
// and never grow: a full array is sent and begun again.
class VertexBatch : public ShapeCanvas {
  public:
    VertexBatch();

    void setColor(float r, float g, float b, float a) override;
    // Sends what is gathered; needs a current OpenGL context.
    void flush();

    // Draws sent since the counter was last reset (for the benchmark and tests).
    std::int32_t getDrawCount() const { return drawCount; }
    void resetDrawCount() { drawCount = 0; }

  protected:
    void emitFan(const Point* corners, int n) override;
    void emitLine(const Point& a, const Point& b) override;

  private:
    struct Vertex {
        float x;
        float y;
        float z;
        float r;
        float g;
        float b;
        float a;
    };
    struct CellSpan {
        int left;
        int top;
        int right;
        int bottom;
    };

    void push(std::vector<Vertex>& array, std::size_t& count, const Point& p) const;
    static void setPointers(const std::vector<Vertex>& array);
    static CellSpan cellsOf(const Point* points, int n);
    bool touchesLines(const CellSpan& span) const;
    void markLines(const CellSpan& span);

    std::vector<Vertex> fanCorners;
    std::size_t cornerCount = 0;
    std::vector<std::uint32_t> triangles;
    std::size_t triangleIndexCount = 0;
    std::vector<Vertex> lines;
    std::size_t lineCount = 0;
    std::vector<std::uint8_t> lineCells;
    // The cells marked since the last flush lie within this span.
    static constexpr CellSpan noCells{1 << 30, 1 << 30, -1, -1};
    CellSpan marked;
    float color[4] = {1, 1, 1, 1};
    std::int32_t drawCount = 0;
    std::size_t sentSinceFlush = 0;
};
