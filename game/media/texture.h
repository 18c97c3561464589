#pragma once

#include <array>
#include <cstdint>
#include <string>

struct SDL_Surface;

// An OpenGL texture made from a BMP file. Any image size is accepted: the texture is the next
// power-of-two size up with the image in its top-left corner, and texCoords tell which part the
// image covers. Texels are not interpolated (nearest filtering).
//
// A file that is missing or is not a BMP logs a warning and gives a 1 by 1 transparent black
// texture, so that binding, drawing and deleting stay safe.
class Texture {
  public:
    // Needs a current OpenGL context. The file name is used as given, relative to the working
    // directory.
    explicit Texture(const std::string& fileName);
    virtual ~Texture();

    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // The smallest power of two that is at least n; 1 for n of 1 or less.
    virtual std::int32_t powerOfTwo(std::int32_t n) const;
    virtual void bind();
    // Left, top, right, bottom of the image in texture coordinates.
    virtual const std::array<float, 4>& getTexCoords() const { return texCoords; }
    virtual void deleteTexture();
    // The OpenGL context the texture was made in is gone: its name means nothing in the current
    // one (where it may name another texture), so it is dropped without being deleted.
    void forget() { id = 0; }

    // The OpenGL texture name; 0 once deleted.
    std::uint32_t getId() const { return id; }

  private:
    void build(SDL_Surface& image);
    void buildEmpty();
    void upload(std::int32_t width, std::int32_t height, const void* pixels);

    std::uint32_t id = 0;
    std::array<float, 4> texCoords{0, 0, 1, 1};
};
