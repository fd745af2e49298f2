#include "platform/nombres.h"

#include <QByteArray>
#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace {

bool estBlanc(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}

bool estChiffre(QChar c)
{
    return c >= u'0' && c <= u'9';
}

QString separateurDecimal(Separateur separateur)
{
    return separateur == Separateur::Point ? QStringLiteral(".") : QLocale().decimalPoint();
}

// The value to 15 significant digits, as displayed numbers are: `chiffres` holds
// the 15 digits, the first one of weight 10^exposant.
struct Decimal15
{
    QByteArray chiffres;
    int exposant = 0;
};

// Numbers are written by std::to_chars, never by printf: the C library's
// locale (set from the desktop by the toolkit) must not change a written digit.
Decimal15 decimal15(double valeurAbsolue)
{
    char tampon[40];
    const auto fin = std::to_chars(tampon, tampon + sizeof tampon, valeurAbsolue,
                                   std::chars_format::scientific, 14).ptr;
    const QByteArray texte(tampon, fin - tampon);   // "d.dddddddddddddde+XX"
    const qsizetype e = texte.indexOf('e');
    Decimal15 d;
    d.chiffres = texte.left(e);
    d.chiffres.remove(1, 1);   // the point after the first digit
    const char* exposant = tampon + e + 1;
    if (*exposant == '+')
        ++exposant;
    std::from_chars(exposant, fin, d.exposant);
    return d;
}

// Adds one to a string of decimal digits, growing it on a carry out.
void incrementer(QByteArray& chiffres)
{
    for (qsizetype i = chiffres.size() - 1; i >= 0; --i) {
        if (chiffres[i] != '9') {
            ++chiffres[i];
            return;
        }
        chiffres[i] = '0';
    }
    chiffres.prepend('1');
}

// What strtod gives where std::from_chars finds the value out of range: the
// infinity of its sign on overflow, the zero of its sign on underflow. `lu` is
// a sign, digits with at most one point, an optional exponent.
double horsLimites(std::string_view lu)
{
    const bool negatif = lu.front() == '-';
    const std::size_t e = lu.find('e');
    const std::string_view mantisse = lu.substr(0, e);
    // The decimal order of the first significant digit of the mantissa...
    long long ordre = 0;
    const std::size_t point = mantisse.find('.');
    const std::size_t finEntiers = point == std::string_view::npos ? mantisse.size() : point;
    const std::size_t premier = mantisse.find_first_of("123456789");
    if (premier != std::string_view::npos)
        ordre = premier < finEntiers ? (long long)(finEntiers - premier) - 1 : -(long long)(premier - finEntiers);
    // ...moved by the exponent, held far from overflow.
    if (e != std::string_view::npos) {
        std::string_view texte = lu.substr(e + 1);
        const bool exposantNegatif = !texte.empty() && texte.front() == '-';
        if (!texte.empty() && (texte.front() == '-' || texte.front() == '+'))
            texte.remove_prefix(1);
        long long exposant = 0;
        for (const char c : texte)
            exposant = std::min(exposant * 10 + (c - '0'), 1'000'000'000LL);
        ordre += exposantNegatif ? -exposant : exposant;
    }
    const double grandeur = ordre >= 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return negatif ? -grandeur : grandeur;
}

} // namespace

double lireNombre(QStringView texte, bool* trouve)
{
    QByteArray lu;   // the number as read, without blanks, for std::from_chars
    bool chiffreLu = false;
    bool pointLu = false;
    enum class Etape { Signe, Mantisse, SigneExposant, Exposant } etape = Etape::Signe;
    qsizetype debutExposant = -1;
    bool chiffreExposant = false;

    for (const QChar c : texte) {
        if (estBlanc(c))
            continue;
        if (etape == Etape::Signe) {
            etape = Etape::Mantisse;
            if (c == u'+' || c == u'-') {
                lu.append(char(c.unicode()));
                continue;
            }
        }
        if (etape == Etape::Mantisse) {
            if (estChiffre(c)) {
                lu.append(char(c.unicode()));
                chiffreLu = true;
            } else if (c == u'.' && !pointLu) {
                lu.append('.');
                pointLu = true;
            } else if ((c == u'e' || c == u'E') && chiffreLu) {
                debutExposant = lu.size();
                lu.append('e');
                etape = Etape::SigneExposant;
            } else {
                break;
            }
            continue;
        }
        if (etape == Etape::SigneExposant) {
            etape = Etape::Exposant;
            if (c == u'+' || c == u'-') {
                lu.append(char(c.unicode()));
                continue;
            }
        }
        if (estChiffre(c)) {
            lu.append(char(c.unicode()));
            chiffreExposant = true;
        } else {
            break;
        }
    }
    // An "e" with no digit after it is no exponent: the mantissa alone counts.
    if (debutExposant >= 0 && !chiffreExposant)
        lu.truncate(debutExposant);

    if (trouve)
        *trouve = chiffreLu;
    if (!chiffreLu)
        return 0.0;
    // from_chars takes no '+', and reads "." whatever the locale.
    const char* debut = lu.constData() + (lu.startsWith('+') ? 1 : 0);
    const char* fin = lu.constData() + lu.size();
    double valeur = 0.0;
    const std::from_chars_result r = std::from_chars(debut, fin, valeur, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range)
        return horsLimites(std::string_view(debut, fin - debut));
    return valeur;
}

QString formatMotif(double valeur, QStringView motif, Separateur separateur)
{
    if (!std::isfinite(valeur))
        return QLocale::c().toString(valeur);

    const qsizetype point = motif.indexOf(u'.');
    const int entiers = int(point < 0 ? motif.count(u'0') : motif.left(point).count(u'0'));
    const int decimales = int(point < 0 ? 0 : motif.mid(point + 1).count(u'0'));

    // Rounded from the 15-digit value, so that 2.675 shows 2.68 as typed.
    const Decimal15 d = decimal15(std::fabs(valeur));
    const int gardes = d.exposant + decimales + 1;   // digits of weight >= 10^-decimales
    QByteArray n;
    bool arrondirHaut = false;
    if (gardes >= 0 && valeur != 0.0) {
        n = d.chiffres.left(std::min(gardes, 15));
        if (gardes > 15)
            n.append(QByteArray(gardes - 15, '0'));
        arrondirHaut = gardes < 15 && d.chiffres[gardes] >= '5';
    }
    if (n.isEmpty())
        n = "0";
    if (arrondirHaut)
        incrementer(n);

    // n is |valeur| x 10^decimales, rounded; split it at the point.
    if (n.size() < decimales + 1)
        n.prepend(QByteArray(decimales + 1 - n.size(), '0'));
    QByteArray partieEntiere = n.left(n.size() - decimales);
    const QByteArray partieDecimale = n.right(decimales);
    while (partieEntiere.size() > 1 && partieEntiere.startsWith('0'))
        partieEntiere.remove(0, 1);
    if (partieEntiere == "0" && entiers == 0)
        partieEntiere.clear();
    else if (partieEntiere.size() < entiers)
        partieEntiere.prepend(QByteArray(entiers - partieEntiere.size(), '0'));

    const bool nul = n.count('0') == n.size();
    QString texte;
    if (valeur < 0 && !nul)
        texte += u'-';
    texte += QString::fromLatin1(partieEntiere);
    if (decimales > 0)
        texte += separateurDecimal(separateur) + QString::fromLatin1(partieDecimale);
    return texte;
}

double arrondiPair(double valeur)
{
    // The default rounding mode sends halves to the even neighbour.
    return std::nearbyint(valeur);
}

QString texteNombre15(double valeur, Separateur separateur)
{
    if (!std::isfinite(valeur))
        return QLocale::c().toString(valeur);
    // The general form switches to an exponent below 1E-04 and from 1E+15,
    // and drops trailing zeros: the general text of a double.
    if (valeur == 0.0)
        valeur = 0.0;   // no "-0"
    char tampon[40];
    const auto fin = std::to_chars(tampon, tampon + sizeof tampon, valeur, std::chars_format::general, 15).ptr;
    QString texte = QString::fromLatin1(tampon, fin - tampon).toUpper();
    if (separateur == Separateur::Utilisateur)
        texte.replace(u'.', separateurDecimal(separateur));
    return texte;
}

namespace {

// 0 for a format mark, the ASCII digit for a decimal digit, else the character.
char32_t pointSaisi(char32_t point)
{
    switch (QChar::category(point)) {
    case QChar::Other_Format:
        return 0;
    case QChar::Number_DecimalDigit:
        return U'0' + char32_t(QChar::digitValue(point));
    default:
        return point;
    }
}

}  // namespace

char16_t caractereSaisi(char16_t code)
{
    return char16_t(pointSaisi(code));
}

QString texteSaisi(QStringView texte)
{
    QString garde;
    garde.reserve(texte.size());
    for (qsizetype i = 0; i < texte.size(); ++i) {
        char32_t point = texte[i].unicode();
        // Digits and marks beyond the first plane come as surrogate pairs.
        if (QChar::isHighSurrogate(point) && i + 1 < texte.size() && texte[i + 1].isLowSurrogate()) {
            point = QChar::surrogateToUcs4(texte[i], texte[i + 1]);
            ++i;
        }
        if (const char32_t saisi = pointSaisi(point))
            garde += QStringView(QChar::fromUcs4(saisi));
    }
    return garde;
}
