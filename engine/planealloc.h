#pragma once
// The allocation of planes' pixel buffers: one place where running out of
// memory becomes an answer (false) instead of an exception.

#include <cstddef>
#include <cstdint>
#include <vector>

struct PlaneRecord;

// bytes becomes count zero bytes; false, bytes left as they were, when the
// memory cannot be had.
bool AllocatePlaneBytes(std::vector<uint8_t>& bytes, size_t count);
// bytes becomes a copy of from, through the same limit.
bool CopyPlaneBytes(std::vector<uint8_t>& bytes, const std::vector<uint8_t>& from);

// to becomes a whole copy of from, its pixels through the same limit; false,
// to left as it was, when the memory cannot be had. from is only read (its
// pixels step aside while the other fields are copied).
bool CopyWholePlane(PlaneRecord& to, PlaneRecord& from);

// Every allocation refused so far, by the limit below or for want of
// memory: a walk that must complete or change nothing compares the count.
int PlaneAllocationFailures();

// Test seam: after `allowed` more allocations every one fails, as one that
// finds no memory does; a negative count lets every allocation through.
void LimitPlaneAllocations(int allowed);
// The allocations the limit refused since it was last set.
int RefusedPlaneAllocations();
