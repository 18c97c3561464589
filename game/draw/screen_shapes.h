#pragma once

// Rectangles of the panels and screens, drawn at once in the current frame and colour (z = 0).
void fillRect(float left, float top, float right, float bottom);
void outlineRect(float left, float top, float right, float bottom);
