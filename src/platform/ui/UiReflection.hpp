#pragma once
// Describes the widgets' plain flags to the introspection registry, so scripts and data can
// read and set them by name (`set PATH interactable false`) and paths may name them
// ("@Button"). Values with rules of their own (a slider's value, a field's text, a fill
// amount) are left out: they go through the widgets' setters and the console's own words.

namespace wr {

void DescribeUiClasses();

}  // namespace wr
