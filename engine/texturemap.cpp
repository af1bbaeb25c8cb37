/*
 * Loads one of two built-in pictures as a grid of darkness values, 0 to 100, which Sample reads
 * tiled across the plane. Load always clears first, so a texture of 0 or a picture that fails to
 * load leaves the map empty. On an empty map every sample is 0.
 */
#include "engine/texturemap.h"

#include <QImage>
#include <cstdlib>

// The pictures are XPM, which is C: tools/make_textures.py writes them.
#include "resources/textures/texture1.xpm"
#include "resources/textures/texture2.xpm"

CTextureMap g_textureMap;

void CTextureMap::Load(int texture)
{
    Clear();
    if (texture == 0)
        return;
    // Every texture number other than 2 loads the first picture.
    const QImage image = QImage(texture == 2 ? texture2 : texture1).convertToFormat(QImage::Format_RGB32);
    if (image.isNull())
        return;
    m_width = image.width();
    m_height = image.height();
    m_texture = texture == 2 ? 2 : 1;
    m_map.resize(size_t(m_width) * size_t(m_height));
    for (int y = 0; y < m_height; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < m_width; ++x)
            m_map[size_t(y) * size_t(m_width) + size_t(x)] =
                uint8_t(Darkness(qRed(row[x]), qGreen(row[x]), qBlue(row[x])));
    }
}

void CTextureMap::Clear()
{
    m_map = {};
    m_width = m_height = 0;
    m_texture = 0;
}

int CTextureMap::Sample(int x, int y) const
{
    if (m_width <= 0 || m_height <= 0 || m_map.empty())
        return 0;
    // Negative coordinates mirror instead of wrapping: with a width of 64, x = -1 samples column
    // 1, not 63.
    const int column = std::abs(x % m_width);
    const int row = std::abs(y % m_height);
    return m_map[size_t(row) * size_t(m_width) + size_t(column)];
}

int CTextureMap::Darkness(int red, int green, int blue)
{
    // The channel sum over 7.68 lies in 0..99, so black gives darkness 100 and white gives 1.
    const int m = int(double(red + green + blue) / 7.68);
    return m <= 100 ? 100 - m : 100;
}
