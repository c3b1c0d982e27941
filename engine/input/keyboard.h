/*
 * Names the keys and keeps their state by frame. Press and Release write a table with one entry
 * per key, and the queries read it, comparing a key's stamp with Clock::frameCount. The name table
 * below ties the same keys to their text.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/platform/enum_names.h"

namespace kestrune::engine {

// Keys the game can name in authored data.
enum class KeyCode : std::uint8_t {
  // Values index the key table and the closing Count gives its size, so a new key goes before
  // Count and needs a row in the name table.
  None, A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Space, Return, Escape, Tab, Backspace, UpArrow, DownArrow, LeftArrow, RightArrow,
  Count
};

// The keyboard as the game sees it: which keys went down in this frame. A press reported
// between frames (the window's events, a test script) goes down in the next frame.
namespace Keyboard {
// A press reported at frame count 41 is stamped 42, and GetKeyDown is true only while the count is
// 42. Pressing a held key again stamps it anew.
void Press(KeyCode key);
// Clears the held state but not the stamp, so a tap pressed and released between two frames still
// counts as down in the next one.
void Release(KeyCode key);
bool GetKeyDown(KeyCode key);
// Follows Press and Release at once, without waiting for the next frame.
bool GetKey(KeyCode key);
bool anyKeyDown();
void Reset();
}  // namespace Keyboard

template <>
struct EnumNames<KeyCode> {
  // Sized by Count, so a missing row would compile and leave an entry with an empty name and
  // KeyCode::None.
  static constexpr std::array<std::pair<std::string_view, KeyCode>, static_cast<int>(KeyCode::Count)> values{{
      {"None", KeyCode::None},     {"A", KeyCode::A},         {"B", KeyCode::B},
      {"C", KeyCode::C},           {"D", KeyCode::D},         {"E", KeyCode::E},
      {"F", KeyCode::F},           {"G", KeyCode::G},         {"H", KeyCode::H},
      {"I", KeyCode::I},           {"J", KeyCode::J},         {"K", KeyCode::K},
      {"L", KeyCode::L},           {"M", KeyCode::M},         {"N", KeyCode::N},
      {"O", KeyCode::O},           {"P", KeyCode::P},         {"Q", KeyCode::Q},
      {"R", KeyCode::R},           {"S", KeyCode::S},         {"T", KeyCode::T},
      {"U", KeyCode::U},           {"V", KeyCode::V},         {"W", KeyCode::W},
      {"X", KeyCode::X},           {"Y", KeyCode::Y},         {"Z", KeyCode::Z},
      {"Alpha0", KeyCode::Alpha0}, {"Alpha1", KeyCode::Alpha1}, {"Alpha2", KeyCode::Alpha2},
      {"Alpha3", KeyCode::Alpha3}, {"Alpha4", KeyCode::Alpha4}, {"Alpha5", KeyCode::Alpha5},
      {"Alpha6", KeyCode::Alpha6}, {"Alpha7", KeyCode::Alpha7}, {"Alpha8", KeyCode::Alpha8},
      {"Alpha9", KeyCode::Alpha9}, {"F1", KeyCode::F1},       {"F2", KeyCode::F2},
      {"F3", KeyCode::F3},         {"F4", KeyCode::F4},       {"F5", KeyCode::F5},
      {"F6", KeyCode::F6},         {"F7", KeyCode::F7},       {"F8", KeyCode::F8},
      {"F9", KeyCode::F9},         {"F10", KeyCode::F10},     {"F11", KeyCode::F11},
      {"F12", KeyCode::F12},       {"Space", KeyCode::Space}, {"Return", KeyCode::Return},
      {"Escape", KeyCode::Escape}, {"Tab", KeyCode::Tab},     {"Backspace", KeyCode::Backspace},
      {"UpArrow", KeyCode::UpArrow}, {"DownArrow", KeyCode::DownArrow}, {"LeftArrow", KeyCode::LeftArrow},
      {"RightArrow", KeyCode::RightArrow},
  }};
};

}  // namespace kestrune::engine
