/*
 * Turns PNG, JPEG and GIF bytes into ARGB bitmaps, reading the declared size from the raw header
 * before SDL_image gets to decode. The signature picks a row of a table; that row's side reader
 * walks the bytes, and its loader runs if the side is within the limit. The decoded surface is
 * then measured again, converted to 32-bit pixels and passed on as a bitmap. An unknown signature,
 * a refused size or a failed decode gives null.
 */
#include "host/sdl_image_decoder.h"

#include <SDL_image.h>

#include <algorithm>

#include "engine/display/bitmap.h"
#include "host/sdl_handle.h"

namespace morvane {
namespace {

using Bytes = std::string_view;
using SurfaceHandle = SdlHandle<SDL_Surface, SDL_FreeSurface>;

/// 0 beyond the end.
unsigned byteAt(Bytes bytes, std::size_t at) {
    // The header readers below rely on this instead of checking lengths: a truncated file reads as
    // zeros, which ends their loops.
    return at < bytes.size() ? static_cast<unsigned char>(bytes[at]) : 0;
}

unsigned bigEndian16(Bytes bytes, std::size_t at) {
    return byteAt(bytes, at) << 8 | byteAt(bytes, at + 1);
}

unsigned bigEndian32(Bytes bytes, std::size_t at) {
    return bigEndian16(bytes, at) << 16 | bigEndian16(bytes, at + 2);
}

unsigned littleEndian16(Bytes bytes, std::size_t at) {
    return byteAt(bytes, at) | byteAt(bytes, at + 1) << 8;
}

// Each of these gives the longer side that the file declares, or 0 if it declares none.

unsigned pngSide(Bytes bytes) {
    constexpr unsigned IHDR = 0x49484452;
    // After the 8-byte signature come the first chunk's length, its type at 12, then width at 16
    // and height at 20.
    return bigEndian32(bytes, 12) == IHDR ? std::max(bigEndian32(bytes, 16), bigEndian32(bytes, 20))
                                          : 0;
}

unsigned jpegSide(Bytes bytes) {
    for (std::size_t at = 2; byteAt(bytes, at) == 0xFF;) {
        const unsigned marker = byteAt(bytes, at + 1);
        // 0xC4 and 0xCC lie among the frame headers' codes but mark tables, which hold no size.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xCC) {
            return std::max(bigEndian16(bytes, at + 5), bigEndian16(bytes, at + 7));
        }
        // Markers without a length have no place before the frame header.
        if (marker < 0xC0 || (marker >= 0xD0 && marker <= 0xDA)) {
            break;
        }
        // The length counts its own two bytes but not the marker's: a segment at 2 with length 16
        // puts the next marker at 20. A second 0xFF is mere filling, so it advances by one.
        at += marker == 0xFF ? 1 : 2 + bigEndian16(bytes, at + 2);
    }
    return 0;
}

/// It is the first image that is decoded, whatever the size of the logical screen.
unsigned gifSide(Bytes bytes) {
    const unsigned flags = byteAt(bytes, 10);
    // The colour table follows 13 fixed bytes if the top flag is set: low bits of 7 mean 2 << 7 =
    // 256 entries, or 768 bytes.
    std::size_t at = 13 + (flags & 0x80 ? 3 * (2 << (flags & 7)) : 0);
    while (byteAt(bytes, at) == '!') {
        // An extension is a run of blocks, each led by its length, up to one of length 0.
        for (at += 2; byteAt(bytes, at) != 0;) {
            at += 1 + byteAt(bytes, at);
        }
        ++at;
    }
    return byteAt(bytes, at) == ','
               ? std::max(littleEndian16(bytes, at + 5), littleEndian16(bytes, at + 7))
               : 0;
}

struct Format {
    Bytes signature;
    unsigned (*longerSide)(Bytes);
    SDL_Surface* (*load)(SDL_RWops*);
};

const Format FORMATS[] = {
    {"\x89PNG\r\n\x1A\n", pngSide, IMG_LoadPNG_RW},
    {"\xFF\xD8", jpegSide, IMG_LoadJPG_RW},
    {"GIF8", gifSide, IMG_LoadGIF_RW},
};

SurfaceHandle load(Bytes bytes, unsigned maxSide) {
    for (const Format& format : FORMATS) {
        const unsigned side = bytes.starts_with(format.signature) ? format.longerSide(bytes) : 0;
        if (side > 0 && side <= maxSide) {
            // The stream reads `bytes` in place, and the loaders leave it open, so this handle
            // closes it.
            const SdlHandle<SDL_RWops, SDL_RWclose> source(
                SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
            return SurfaceHandle(format.load(source.get()));
        }
    }
    return nullptr;
}

}  // namespace

std::shared_ptr<BitmapData> SdlImageDecoder::decode(std::string_view bytes, int maxSide) {
    const SurfaceHandle loaded = load(bytes, maxSide);
    if (!loaded || std::min(loaded->w, loaded->h) < 1 || std::max(loaded->w, loaded->h) > maxSide) {
        return nullptr;
    }
    const SurfaceHandle argb(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb) {
        return nullptr;
    }
    // Rows of 32-bit pixels are not padded.
    const std::size_t count = static_cast<std::size_t>(argb->w) * argb->h;
    return BitmapData::fromPixels(argb->w, argb->h,
                                  {static_cast<const std::uint32_t*>(argb->pixels), count});
}

}  // namespace morvane
