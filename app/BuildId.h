// Which build this is: a digest of the sources and data it was made from.
#pragma once

namespace bendway {

const char* buildId();

}  // namespace bendway
