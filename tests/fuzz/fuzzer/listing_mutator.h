#pragma once

#include <string>
#include <string_view>

namespace zem::fuzz {

/// Gives the variables that made-up lines use something to hold.
inline constexpr std::string_view kPrologue =
    "DIM a(3,3),b(3,3),c(3,3),a$(4),a%(9),a&(9)\n"
    "a=1,b=2,c=3,a$=\"name\",b$=\"a,b 12.5\"\n"
    "m%=MALLOC(300)\n";

/// Changes a listing by lines and operands, so that most of its lines still compile: a line that
/// does not is a comment, and runs nothing.
std::string MutateListing(std::string_view listing, unsigned seed);

}  // namespace zem::fuzz
