#pragma once

namespace kestrune {

// The demo-only components (placement trigger, square walk, input highlights and finger
// markers), for the developer scenes' files. No product library registers them.
void RegisterDemoComponents();

}  // namespace kestrune
