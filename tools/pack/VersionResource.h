#pragma once
// The version information resource Explorer shows on a program's Details tab.
#include <array>
#include <cstdint>
#include <string>

struct VersionText {
    std::string description; // FileDescription and ProductName
    std::string company;     // CompanyName; left out when empty
    std::string copyright;   // LegalCopyright; left out when empty
    std::array<uint16_t, 4> version{1, 0, 0, 0};
};

// Reads "A.B.C.D" (one to four numbers from 0 to 65535; missing ones are 0).
// Returns false for anything else.
bool ParseVersionNumber(const std::string& text, std::array<uint16_t, 4>& version);

// The resource's bytes, US English, Unicode strings. The texts are taken as
// UTF-8 when they are valid UTF-8, else as Latin-1.
std::string MakeVersionResource(const VersionText& text);

// The language the resource is written for (US English).
inline constexpr uint16_t kVersionLanguage = 0x0409;
