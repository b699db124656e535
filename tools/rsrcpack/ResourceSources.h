// Readers of the UTF-8 resource sources. Each returns the records of one
// source file and throws PackError naming file and line on a fault.
//
// Common syntax: one statement a line, '#' starts a comment line, blank
// lines are ignored; texts stand in double quotes (\" and \\ escape).
//
//   strings.txt:   strings <id>         then one "text" a line
//   dialogs:       dialog <id> "<title>" <width> <height>
//                  item <n> <kind> "<text>" [range <min> <max>] [disabled] [group <g>]
//   module id:     moduleid <id> developer <number> local <number>
//   icons:         a plain PBM (P1) file named <id>.pbm
#pragma once

#include "Cp932Encoder.h"
#include "ResourceRecord.h"

#include <string>
#include <vector>

std::vector<ResourceRecord> ReadStringSource(const std::string& path, const std::string& text,
                                             Cp932Encoder& encoder);
std::vector<ResourceRecord> ReadDialogSource(const std::string& path, const std::string& text,
                                             Cp932Encoder& encoder);
std::vector<ResourceRecord> ReadModuleIdSource(const std::string& path, const std::string& text);
ResourceRecord ReadIconSource(const std::string& path, const std::string& text);

// The whole file, or PackError when it cannot be read.
std::string ReadSourceFile(const std::string& path);
