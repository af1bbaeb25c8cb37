#pragma once
// Progressive grey JPEG files made of one kind of scan repeated, as hostile
// files and benchmarks need them: each scan makes the decoder pass over
// every block, whatever its data hold.

#include <QByteArray>

namespace codectest {

enum class JpegScan { DcFirst, DcRefinement, AcFirst, AcRefinement, Sequential };

// A grey progressive JPEG of side x side, quantised by 1: a first DC scan
// (a bit short of full precision when DC refinements follow), then count
// scans of the kind, AC ones over the whole band (1 to 63). Huffman-coded
// DC scans give every block a bit; AC scans are end-of-band runs of 32767
// blocks in 15 bits, or hold no data when empty (the decoder then passes
// over the rest of the scan). Arithmetic-coded scans hold no data: the
// decoder goes on with zeros. Sequential: a sequential frame of three
// components, a scan of the third, then count scans of the first, each
// claiming the DC alone (libjpeg decodes them whole all the same);
// Huffman-coded ones two bits a block.
QByteArray GreyJpegOfScans(int side, JpegScan kind, int count, bool arithmetic, bool empty = false);

} // namespace codectest
