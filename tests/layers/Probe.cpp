// A layer probe: the layer tests compile this file with PROBE_INCLUDE set to
// one header and the include paths of a real target.
#include PROBE_INCLUDE
