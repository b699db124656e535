/*
 * Turns plan fields into one cp932 CSV line and replaces a file's content in a single step.
 * PlanInfoLine quotes the fields while they are still UTF-8 and converts the finished line last,
 * so quoting never meets cp932 trail bytes. WriteFileAtomically takes the bytes as they are and
 * knows nothing of that format.
 */
#include "PlanInfoFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "Encoding.h"

namespace getmdb {

namespace {

// Length of the UTF-8 sequence that starts with this byte; 0 when it
// cannot start one.
size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    // 0xC0 and 0xC1 could only start overlong forms; leads above 0xF4 would pass U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        // write may take only part of the bytes, so each round continues from done.
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

}  // namespace

std::string CsvField(const std::string& text) {
    std::string flat = text;
    for (char& c : flat)
        if (c == '\r' || c == '\n') c = ' ';
    if (flat.find_first_of(",\"") == std::string::npos) return flat;
    std::string quoted = "\"";
    for (char c : flat) {
        quoted += c;
        if (c == '"') quoted += '"';
    }
    return quoted + "\"";
}

std::string ToCp932Replacing(const std::string& utf8) {
    if (auto whole = planhost::Utf8ToCp932(utf8)) return *whole;
    std::string out;
    size_t i = 0;
    while (i < utf8.size()) {
        size_t len = SequenceLength(static_cast<unsigned char>(utf8[i]));
        std::optional<std::string> one;
        if (len != 0 && i + len <= utf8.size()) one = planhost::Utf8ToCp932(utf8.substr(i, len));
        if (one) {
            out += *one;
            i += len;
        } else {
            out += '?';
            // A three-byte character without a cp932 form gives one '?', not three; a stray byte
            // or a sequence cut off by the end advances by one.
            i += len != 0 && i + len <= utf8.size() ? len : 1;
        }
    }
    return out;
}

std::string PlanInfoLine(const std::vector<std::string>& fields) {
    std::string line(1, kFoundMark);
    // Fields A and "B,C" (one field with a comma) give 0,A,"B,C", once the last comma is added.
    for (const std::string& field : fields) line += "," + CsvField(field);
    return ToCp932Replacing(line + ",") + "\r\n";
}

bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string* error) {
    // The temporary file lies beside the target because rename cannot cross file systems; mkstemp
    // puts the real name into pattern.
    std::string pattern = path + ".XXXXXX";
    int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        *error = "cannot write beside " + path + ": " + std::strerror(errno);
        return false;
    }
    // mkstemp makes the file private; the exchange file is an ordinary one.
    bool written = ::fchmod(fd, 0644) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    int saved = errno;
    // close stands first so that it runs even after a failed write.
    written = (::close(fd) == 0) && written;
    if (written) {
        if (::rename(pattern.c_str(), path.c_str()) == 0) return true;
        saved = errno;
    }
    ::unlink(pattern.c_str());
    *error = "cannot write " + path + ": " + std::strerror(saved != 0 ? saved : EIO);
    return false;
}

}  // namespace getmdb
