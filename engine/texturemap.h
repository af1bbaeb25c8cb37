#pragma once
// The darkness map of the pastel and crayon brush kinds: width x height
// values 1..100 (100 darkest), top row first, sampled with tiling.

#include <cstdint>
#include <vector>

class CTextureMap {
public:
    CTextureMap() = default;
    ~CTextureMap() { Clear(); }

    void Clear();
    // 0 leaves the map empty; 2 loads texture 2, any other number texture 1.
    void Load(int texture);
    // Value at (|x mod width|, |y mod height|); 0 when the map is empty.
    int Sample(int x, int y) const;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Texture() const { return m_texture; }

    // Darkness of a texture picture's pixel: 100 - floor((r + g + b) / 7.68);
    // white gives 1, black 100.
    static int Darkness(int red, int green, int blue);

private:
    int m_width = 0;
    int m_height = 0;
    int m_texture = 0;
    int m_mirror = 0;
    std::vector<uint8_t> m_map;
};

extern CTextureMap g_textureMap;
