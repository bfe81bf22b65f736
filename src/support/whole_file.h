#pragma once

#include <string>
#include <vector>

// True when every byte of the file was read into `buffer`. When the file does not open or its size is
// unknown, the buffer is untouched.
bool readWholeFile(const std::u16string& path, std::vector<char>& buffer);
