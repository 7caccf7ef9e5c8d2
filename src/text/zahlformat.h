#pragma once
// Number texts as the classic Pascal runtime writes and reads them. All rounding to a number of
// decimals goes halves away from zero on the exact binary value (0.0625 -> "0.063"); "nearest
// integer" goes halves to even.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// A text that is no number where one is required.
class EConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Nearest integer, halves to even, as a double.
double RundeGerade(double x);
// Nearest integer, halves to even; NaN gives 0, values outside the range are clamped.
int32_t NaechsteGanzzahl(double x);
int64_t NaechsteGanzzahl64(double x);

// |x| with `decimals` decimals and "." as separator, halves away from zero ("12.346").
std::string FestkommaBetrag(double x, int decimals);

// A picture format of "0", "#" and one ".", e.g. "0.000", "00.00", "##0.###". "0" digits are
// always written, "#" only when needed. A negative value keeps its "-" even when it rounds to
// zero ("-0.000"); -0.0 has none.
std::string FormatFloat(std::string_view pattern, double x, char decsep = '.');

// The "%w.pf" conversion: p decimals (2 when p < 0), right-aligned in at least w characters.
// A value that rounds to zero has no sign.
std::string FormatFixed(double x, int decimals, int width = 0, char decsep = '.');

// One argument of PasFormat.
using TFormatArg = std::variant<double, int64_t, std::string>;

// The format function: "%[index:][-][width][.prec]" followed by f, d or s, and "%%".
// Examples: "%0:5.1f", "%0:10.2f", "%0:10.0d", "%0f ", "%0:0.1f /h".
std::string PasFormat(std::string_view fmt, const std::vector<TFormatArg>& args,
                      char decsep = '.');
inline std::string PasFormat(std::string_view fmt, double x, char decsep = '.')
{
  return PasFormat(fmt, std::vector<TFormatArg>{x}, decsep);
}

// The default text of a double in scientific notation: a blank (or "-"), 17 significant digits
// and a four-digit exponent, e.g. " 1.5000000000000000E+0000". Reads back as the same double.
std::string FloatToStrExp(double x);

// x with 17 significant digits ("%.17g"): reads back as the same double.
std::string FloatToStr17(double x);

// Reads a decimal number with "." as separator and an optional exponent; blanks around it are
// allowed. Returns false for anything else.
bool TryStrToFloat(std::string_view s, double& out);
double StrToFloatDef(std::string_view s, double def);

// Reads a decimal 32-bit integer (leading blanks and a sign allowed); throws EConvertError
// with the text of wKeineGanzzahl otherwise.
int32_t StrToInt(std::string_view s);
bool TryStrToInt(std::string_view s, int32_t& out);
