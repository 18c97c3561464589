#include "game/media/texture.h"

#include <GL/gl.h>
#include <SDL.h>

#include "common/game_log.h"

Texture::Texture(const std::string& fileName) {
    logInfo(fileName + ": loading texture");
    SDL_RWops* file = SDL_RWFromFile(fileName.c_str(), "rb");
    // SDL_LoadBMP_RW closes the file, whether it decodes or not.
    SDL_Surface* image = file != nullptr ? SDL_LoadBMP_RW(file, 1) : nullptr;
    if (image == nullptr) {
        logWarnSdl(fileName + ": no BMP image, the texture stays blank");
        buildEmpty();
        return;
    }
    build(*image);
    SDL_FreeSurface(image);
}

Texture::~Texture() {
    deleteTexture();
}

std::int32_t Texture::powerOfTwo(std::int32_t n) const {
    std::int32_t p = 1;
    // The cap keeps the doubling inside int32 for absurd sizes.
    while (p < n && p < (1 << 30)) {
        p *= 2;
    }
    return p;
}

void Texture::bind() {
    glBindTexture(GL_TEXTURE_2D, id);
}

void Texture::deleteTexture() {
    if (id != 0) {
        GLuint name = id;
        glDeleteTextures(1, &name);
        id = 0;
    }
}

void Texture::build(SDL_Surface& image) {
    const std::int32_t width = powerOfTwo(image.w);
    const std::int32_t height = powerOfTwo(image.h);
    texCoords = {0, 0, static_cast<float>(image.w) / static_cast<float>(width),
                 static_cast<float>(image.h) / static_cast<float>(height)};
    // Bytes R, G, B, A in memory; new pixels are zero, so the padding is transparent black.
    SDL_Surface* rgba = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 32, 0x000000FF,
                                             0x0000FF00, 0x00FF0000, 0xFF000000);
    if (rgba == nullptr) {
        logError("cannot load texture");
        return;
    }
    // The copy must take the source pixels as they are, not blend them onto the zeros.
    const Uint32 savedFlags = image.flags & (SDL_SRCALPHA | SDL_RLEACCELOK);
    const Uint8 savedAlpha = image.format->alpha;
    if ((image.flags & SDL_SRCALPHA) != 0) {
        SDL_SetAlpha(&image, 0, 0);
    }
    SDL_Rect area{0, 0, static_cast<Uint16>(image.w), static_cast<Uint16>(image.h)};
    SDL_BlitSurface(&image, &area, rgba, nullptr);
    if ((savedFlags & SDL_SRCALPHA) != 0) {
        SDL_SetAlpha(&image, savedFlags, savedAlpha);
    }
    upload(width, height, rgba->pixels);
    SDL_FreeSurface(rgba);
}

void Texture::buildEmpty() {
    const std::uint8_t transparentBlack[4] = {0, 0, 0, 0};
    upload(1, 1, transparentBlack);
}

void Texture::upload(std::int32_t width, std::int32_t height, const void* pixels) {
    GLuint name = 0;
    glGenTextures(1, &name);
    id = name;
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}
