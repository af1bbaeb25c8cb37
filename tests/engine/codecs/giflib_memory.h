#pragma once
// giflib reading from and writing to memory, for the interoperability tests
// and the benchmark that runs Orvel's codec against giflib.

#include <QByteArray>
#include <algorithm>
#include <cstring>
#include <gif_lib.h>

namespace giflibmem {

struct Input {
    const QByteArray* bytes;
    qsizetype at = 0;
};

// DGifOpen(&input, Read, &error)
inline int Read(GifFileType* gif, GifByteType* out, int n)
{
    auto* in = static_cast<Input*>(gif->UserData);
    const int take = int(std::min<qsizetype>(n, in->bytes->size() - in->at));
    std::memcpy(out, in->bytes->constData() + in->at, size_t(take));
    in->at += take;
    return take;
}

// EGifOpen(&byteArray, Write, &error)
inline int Write(GifFileType* gif, const GifByteType* data, int n)
{
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(data), n);
    return n;
}

} // namespace giflibmem
