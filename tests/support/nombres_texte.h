#pragma once
// Numbers in the tests' own texts, read and written without the C library's
// locale: the suite gives the same answers on every desktop.
#include <charconv>
#include <string>
#include <string_view>

// A decimal number or a C hexadecimal one ("-0x1.8p+3"), as the data files hold them.
inline double nombreTexte(std::string_view texte)
{
    bool negatif = false;
    if (!texte.empty() && (texte.front() == '-' || texte.front() == '+')) {
        negatif = texte.front() == '-';
        texte.remove_prefix(1);
    }
    auto format = std::chars_format::general;
    if (texte.starts_with("0x") || texte.starts_with("0X")) {
        texte.remove_prefix(2);
        format = std::chars_format::hex;
    }
    double valeur = 0.0;
    std::from_chars(texte.data(), texte.data() + texte.size(), valeur, format);
    return negatif ? -valeur : valeur;
}

// The shortest text that reads back as the same double; with `decimales`, that
// many digits after the point.
inline std::string texteNombre(double valeur, int decimales = -1)
{
    char tampon[400];
    const auto fin = decimales < 0
                         ? std::to_chars(tampon, tampon + sizeof tampon, valeur).ptr
                         : std::to_chars(tampon, tampon + sizeof tampon, valeur, std::chars_format::fixed, decimales).ptr;
    return std::string(tampon, fin);
}
