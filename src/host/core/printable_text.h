// Text from files and the command line shown in messages on a terminal:
// bytes a terminal would act on instead of showing (control characters,
// escape sequences, a NUL that ends the message early, marks that turn the
// writing direction) appear as \xHH.
#pragma once

#include <string>
#include <string_view>

std::string Printable(std::string_view bytes);
