#pragma once
// Result codes of the image codecs and of saving; 0 is success. The open and
// save code maps each to its message key.

namespace CodecError {

constexpr int Ok = 0;
constexpr int CantCreateFile = 3;      // "SIDS_CANTMAKEFILE"
constexpr int BadSaveFormat = 4;       // "SIDS_BADSAVEFORMAT"
constexpr int GifCantOpen = 8;         // "SIDS_CANTFINDFILE"
constexpr int NotBmp = 10;             // "SIDS_NOBMPFILE"
constexpr int NotBi = 11;              // "SIDS_NOBIFILE"
constexpr int BiVersion = 13;          // "SIDS_UNKNOWNBIVERSION"
constexpr int CantWrite = 14;          // "SIDS_CANTWRITE"
constexpr int CantRead = 15;           // "SIDS_CANTREAD": ended early or malformed
constexpr int UnknownImage = 18;      // "SIDS_UNKNOWNIMGFILE": Qt's readers cannot read it
constexpr int BmpCompressed = 19;      // "CANNOTREADCOMPRESSED"
constexpr int CantOpen = 20;           // "SIDS_CANTREADOPEN"
constexpr int NotGif = 21;             // "SIDS_FILE_NOTGIF"
constexpr int NoMemory = 22;           // also: sizes beyond the limits
constexpr int GifEncode = 23;          // "Gif encoding error"
constexpr int GifDecode = 24;          // "Gif decoding error": bad LZW data
constexpr int GifInvalidBits = 25;     // "SIDS_GIF_INVALIDBITS": cannot be stored as GIF

} // namespace CodecError
