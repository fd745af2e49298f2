#pragma once
// Angle and time texts of every window and their readers.
//
// Angles are decimal degrees, latitudes North positive, longitudes West
// positive. Minutes written for display use the decimal separator of QLocale();
// texts written to be read back as numbers always use ".". The readers take
// characters at fixed places, so either separator reads back alike.
#include <QString>
#include <QtGlobal>

// Minutes of the angle's fractional part, 60 x (|x| - Int(|x|)), in [0, 60);
// the sign is lost.
double minutesDArc(double angle);

// Those minutes rounded to the hundredth, "00.00" with the user's separator.
// 59.995 and more show "60.00": the degrees shown beside them are cut.
QString formatMinutes(double angle);

// Those minutes cut to the hundredth, always with "." ("30.49"), for boxes that
// are read back as numbers.
QString formatMinutesTronquees(double angle);

// "48°30.00": whole degrees on the pattern's digits ("00", "000"), "°", minutes
// rounded to the hundredth with the user's separator. Minutes that round to 60
// carry into the degrees: 120° 59.999' shows "121°00.00", never "120°60.00".
QString texteDegresMinutes(double degres, double minutes, QStringView motifDegres);

// "48°30.00 N": two degree digits, display minutes, N or S (a negative zero is North).
QString formatLatitude(double latitude);
// "004°30.00 W": three degree digits, display minutes, W or E.
QString formatLongitude(double longitude);
// "35°15.15"; a negative altitude starts with "-" ("-00°30.00").
QString formatHauteur(double hauteur);

// Degrees from a degrees box and a minutes box, without sign.
double degresDecimaux(const QString& degres, const QString& minutes);

// Read back by character place: latitude "dd?mm?cc... S" (1-2, 4-5, 7-8),
// longitude "ddd?mm?cc... E" (1-3, 5-6, 8-9); negative when the last character
// is "S" or "E"; missing or non-numeric characters read 0.
double lireLatitude(const QString& texte);
double lireLongitude(const QString& texte);

// "0905 Z": each of the hour and minute texts on two characters, a blank, the zone text.
QString formatHeureFuseau(const QString& heure, const QString& minute, const QString& fuseau);

// Rounded to a whole number, halves to even, on three digits ("046").
QString formatTroisChiffres(double valeur);

// "-0.00347223": an optional "-", the whole part cut toward zero on at least
// `entiers` digits (1..5), ".", `decimales` digits (1..8). The last decimal is
// taken toward minus infinity (cut for a positive value, raised for a negative
// one), carrying into the whole part when the decimals overflow.
QString formatNombre(double valeur, qint16 entiers, qint16 decimales);
