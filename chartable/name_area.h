#pragma once

// The table's name-character area, where the party's name characters get rows of their own.
namespace chartable {

/// The first row of the name-character area (counted from 0).
inline constexpr int kNameAreaFirstRow = 2467;

/// The value of a placeholder row of the name-character area, "■" in GBK and nothing else.
inline constexpr char kPlaceholderValue[] = "\xA1\xF6";

}  // namespace chartable
