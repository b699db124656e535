// UTF-8 to cp932 (Shift-JIS) conversion of resource texts.
#pragma once

#include <string>

class Cp932Encoder {
public:
    Cp932Encoder();
    ~Cp932Encoder();
    Cp932Encoder(const Cp932Encoder&) = delete;
    Cp932Encoder& operator=(const Cp932Encoder&) = delete;

    // Throws std::runtime_error naming the first character that has no
    // cp932 form (or the invalid UTF-8 byte).
    std::string Encode(const std::string& utf8);

private:
    void* m_cd;
};
