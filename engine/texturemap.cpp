#include "engine/texturemap.h"

#include <cstdlib>

CTextureMap g_textureMap;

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
    const int column = std::abs(x % m_width);
    const int row = std::abs(y % m_height);
    return m_map[size_t(row) * size_t(m_width) + size_t(column)];
}

int CTextureMap::Darkness(int red, int green, int blue)
{
    const int m = int(double(red + green + blue) / 7.68);
    return m <= 100 ? 100 - m : 100;
}
