/*
 * Tests the input checks. A key filter returns the character to keep, 0 to drop it, or in one case
 * a replacement. heureCorrecte, heureTexteCorrecte, coordonneesCorrectes, dateCorrecte and
 * dateHeureCorrectes return whether a text is accepted. When they refuse one they show a message,
 * which MessagesScriptes captures. The date checks follow the locale's short date form, so those
 * tests switch locale with LocaleGuard.
 */
#include "texts/saisie.h"
#include "support/locale_guard.h"
#include "support/services_doubles.h"

#include <gtest/gtest.h>

namespace {

// Characters each filter keeps: the rest of 0..255 must give 0.
struct CasFiltre
{
    const char* nom;
    // The filter under test; gardes lists the characters it must return unchanged.
    FiltreTouche filtre;
    QString gardes;
};

TEST(FiltresTouches, GardentSeulementLeursCaracteres)
{
    const QString chiffres = QStringLiteral("0123456789");
    const CasFiltre cas[] = {
        {"chiffres", filtreChiffres, chiffres},
        {"heure", filtreHeure, chiffres + u':'},
        {"decimal", filtreDecimal, chiffres + u'.'},
        {"dateSigne", filtreDateSigne, chiffres + QStringLiteral("/-")},
    };
    for (const CasFiltre& c : cas) {
        SCOPED_TRACE(c.nom);
        // Backspace, code 8, passes through every filter.
        EXPECT_EQ(c.filtre(8), 8) << "Backspace passes";
        for (char16_t code = 0; code < 256; ++code) {
            // Skipped here and checked apart: Backspace above, and the comma, which filtreDecimal
            // does not drop but replaces.
            if (code == 8 || (c.filtre == filtreDecimal && code == u','))
                continue;
            // Every other Latin-1 code must map to itself when listed in gardes, else to 0.
            const char16_t attendu = c.gardes.contains(QChar(code)) ? code : 0;
            EXPECT_EQ(c.filtre(code), attendu) << "code " << int(code);
        }
        // Codes above 255 are dropped too: a digit must be ASCII and a minus must be "-".
        EXPECT_EQ(c.filtre(u'\u0663'), 0) << "a digit of another script";
        EXPECT_EQ(c.filtre(u'\u2212'), 0) << "the typographic minus";
    }
    // A comma typed in a decimal box becomes a point.
    EXPECT_EQ(filtreDecimal(u','), u'.');
}

struct CasControle
{
    const char* nom;
    QStringList textes;
    // The exact text the single message must have.
    const char* message;  // nullptr: accepted
};

const char* const HEURE_FAUSSE = "L'heure n'est pas correcte";

TEST(HeureCorrecte, BornesEtMessage)
{
    // Hours 0 to 23 and minutes 0 to 59, as whole numbers with no blanks or letters. An empty hour
    // and blank minutes each have their own message.
    const CasControle cas[] = {
        {"dernierInstant", {"23", "59"}, nullptr},
        {"minuit", {"0", "0"}, nullptr},
        {"zeros", {"07", "05"}, nullptr},
        {"heure24", {"24", "0"}, HEURE_FAUSSE},
        {"heureDecimale", {"23.5", "0"}, HEURE_FAUSSE},
        {"minute60", {"12", "60"}, HEURE_FAUSSE},
        {"heureNegative", {"-3", "0"}, HEURE_FAUSSE},
        {"minuteNegative", {"3", "-1"}, HEURE_FAUSSE},
        {"neufEtUnBlanc", {"9 ", "30"}, HEURE_FAUSSE},
        {"blancEtNeuf", {" 9", "30"}, HEURE_FAUSSE},
        {"neufH", {"9h", "30"}, HEURE_FAUSSE},
        {"minuteCinqEtUnBlanc", {"9", "5 "}, HEURE_FAUSSE},
        {"deuxVides", {"", ""}, "Entrez l'heure."},
        {"heureVide", {"", "30"}, "Entrez l'heure."},
        {"minuteBlanche", {"12", "  "}, "Entrez les minutes de l'heure."},
    };
    for (const CasControle& c : cas) {
        SCOPED_TRACE(c.nom);
        // A fresh capture for each case, so affiches holds only this case's messages.
        MessagesScriptes messages;
        EXPECT_EQ(heureCorrecte(c.textes[0], c.textes[1]), c.message == nullptr);
        if (!c.message) {
            EXPECT_TRUE(messages.affiches.empty());
        } else {
            // ASSERT ends the whole test on a wrong count, so no later case runs.
            ASSERT_EQ(messages.affiches.size(), 1u);
            EXPECT_EQ(messages.affiches[0].texte, QString::fromUtf8(c.message));
            // Every message is titled with the program's name, has only an OK button and no icon.
            EXPECT_EQ(messages.affiches[0].titre, nomProgramme());
            EXPECT_EQ(messages.affiches[0].boutons, BoutonsMessage::Ok);
            EXPECT_EQ(messages.affiches[0].icone, IconeMessage::Aucune);
        }
    }
}

// A time of day typed whole, as the ephemerides take it.
TEST(HeureTexteCorrecte, FormeEtBornes)
{
    // The fields are colon-separated: two or three of them, leading blanks allowed in each. Four
    // fields, a single number, a letter or a sign are refused, with the same message for all.
    const struct
    {
        const char* texte;
        bool accepte;
    } cas[] = {
        {"14:00:00", true}, {"0:0", true},       {" 9: 5: 7", true},  {"23:59:59", true}, {"24:00:00", false},
        {"12:60", false},   {"12:30:60", false}, {"14h00", false},    {"", false},        {"14", false},
        {"1:2:3:4", false}, {"-1:00", false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        MessagesScriptes messages;
        EXPECT_EQ(heureTexteCorrecte(QString::fromLatin1(c.texte)), c.accepte);
        // The message appears only when the text is refused, and then exactly once.
        EXPECT_EQ(messages.textes(),
                  c.accepte ? QStringList() : QStringList{QStringLiteral("L'heure n'est pas correcte")});
    }
}

TEST(CoordonneesCorrectes, BornesEtMessage)
{
    const char* const fausses = "Vos coordonnées ne sont pas correctes";
    // Empty minutes read as zero, but empty degrees are refused. The limits hold for the whole
    // value: 90° with 30' or 180° with 1' is refused, while 59.99 minutes is accepted. The
    // latitude is checked before the longitude.
    const CasControle cas[] = {
        {"poleEtAntimeridien", {"90", "0", "180", "0"}, nullptr},
        {"minutesPresqueSoixante", {"48", "59.99", "4", "59.99"}, nullptr},
        {"ordinaire", {"48", "30.5", "004", "12"}, nullptr},
        {"minutesVidesLisentZero", {"48", "", "4", " "}, nullptr},
        {"toutVide", {"", "", "", ""}, "Entrez les degrés de la latitude."},
        {"latitudeVide", {" ", "30", "4", "0"}, "Entrez les degrés de la latitude."},
        {"longitudeVide", {"48", "30", "", "12"}, "Entrez les degrés de la longitude."},
        {"latitudeAuDelaDe90", {"90.01", "0", "0", "0"}, fausses},
        {"latitudeDegres91", {"91", "0", "0", "0"}, fausses},
        {"longitudeDegres181", {"0", "0", "181", "0"}, fausses},
        {"minutesLatitude60", {"10", "60", "0", "0"}, fausses},
        {"minutesLongitude60", {"10", "0", "0", "60"}, fausses},
        {"minutesLatitude60etDemi", {"10", "60.5", "0", "0"}, fausses},
        {"nonanteEtTrenteMinutes", {"90", "30", "0", "0"}, fausses},
        {"centQuatreVingtEtUneMinute", {"0", "0", "180", "1"}, fausses},
    };
    for (const CasControle& c : cas) {
        SCOPED_TRACE(c.nom);
        MessagesScriptes messages;
        EXPECT_EQ(coordonneesCorrectes(c.textes[0], c.textes[1], c.textes[2], c.textes[3]), c.message == nullptr);
        EXPECT_EQ(messages.textes(), c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList());
    }
}

TEST(DateCorrecte, FormeCourteDeLUtilisateur)
{
    // In this locale the short form is jj/mm/aaaa.
    LocaleGuard francais(QLocale(QLocale::French, QLocale::France));
    MessagesScriptes messages;
    EXPECT_TRUE(dateCorrecte(QStringLiteral("14/12/2026")));
    EXPECT_TRUE(messages.affiches.empty());

    // 31/02 is not a real date, so a right form with a wrong day is still refused.
    EXPECT_FALSE(dateCorrecte(QStringLiteral("31/02/2026")));
    EXPECT_FALSE(dateCorrecte(QStringLiteral("abc")));
    EXPECT_FALSE(dateCorrecte(QString()));
    // The message quotes the text after two spaces, breaks the line with "\r", then names the
    // form.
    const QString suite = QStringLiteral(" n'est pas une date.\rUne date est de format jj/mm/aaaa");
    EXPECT_EQ(messages.textes(),
              (QStringList{QStringLiteral("  31/02/2026") + suite, QStringLiteral("  abc") + suite,
                           QStringLiteral("  ") + suite}));
    EXPECT_EQ(messages.affiches.back().titre, nomProgramme());
}

// A date box takes the date as the desktop writes it, key by key, and the
// message of a refused date names the form that this desktop reads.
TEST(DateCorrecte, FormeEtSeparateursDuBureau)
{
    const struct
    {
        QLocale locale;
        const char* forme;
        // Each entry gives the form named in messages, a date as that locale writes it, and a date
        // it refuses.
        const char* ecrite;   // as the desktop writes 16 December 2026
        const char* refusee;  // a form the desktop does not read
    } cas[] = {
        {QLocale(QLocale::French, QLocale::France), "jj/mm/aaaa", "16/12/2026", "2026/12/16"},
        {QLocale(QLocale::German, QLocale::Germany), "jj.mm.aaaa", "16.12.2026", "12/16/2026"},
        {QLocale(QLocale::Hungarian, QLocale::Hungary), "aaaa. mm. jj.", "2026. 12. 16.", "16/12/2026"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "mm/jj/aaaa", "12/16/2026", "16/12/2026"},
        // A word of the pattern is part of what the box takes.
        {QLocale(QLocale::Bulgarian, QLocale::Bulgaria), "jj.mm.aaaa \u0433.", "16.12.2026 \u0433.", "2026-12-16"},
        {QLocale(QLocale::Korean, QLocale::SouthKorea), "aaaa. mm. jj.", "2026. 12. 16.", "16.12.2026"},
        // Its direction marks are no part of the form.
        {QLocale(QLocale::Arabic, QLocale::Egypt), "jj/mm/aaaa", "16/12/2026", "2026/12/16"},
        {QLocale(QLocale::Persian, QLocale::Iran), "aaaa/mm/jj", "2026/12/16", "16/12/2026"},
    };
    for (const auto& c : cas) {
        LocaleGuard locale(c.locale);
        SCOPED_TRACE(c.locale.name().toStdString());
        // formeDateCourte writes the locale's short pattern with jj, mm and aaaa for the day,
        // month and year.
        EXPECT_EQ(formeDateCourte(), QString::fromUtf8(c.forme));
        const QString ecrite = QString::fromUtf8(c.ecrite);
        QString tapee;
        // Typing through filtreDate key by key must keep every character of the written date,
        // including spaces, dots and words of the pattern.
        for (const QChar k : ecrite)
            if (const char16_t garde = filtreDate(k.unicode()))
                tapee += QChar(garde);
        EXPECT_EQ(tapee, ecrite);
        // These four are refused by every locale's date box.
        for (const char16_t refuse : {u',', u'a', u':', u'\u2212'})
            EXPECT_EQ(filtreDate(refuse), 0) << "code " << int(refuse);

        MessagesScriptes messages;
        EXPECT_TRUE(dateCorrecte(ecrite));
        EXPECT_FALSE(dateCorrecte(QString::fromLatin1(c.refusee)));
        // The refused date is quoted as typed, and the form named is this locale's.
        EXPECT_EQ(messages.textes(), QStringList{QStringLiteral("  ") + QString::fromLatin1(c.refusee)
                                                 + QStringLiteral(" n'est pas une date.\rUne date est de format ")
                                                 + QString::fromUtf8(c.forme)});
    }
}

// Whatever the desktop, the form a refused date's message names can be typed
// into a date box, key by key, and is read.
TEST(DateCorrecte, LaFormeDuMessageSeTapeEtSeLit)
{
    // Every locale Qt knows, so the check covers desktops beyond the listed ones.
    for (const QLocale& l :
         QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
        LocaleGuard locale(l);
        SCOPED_TRACE(l.name().toStdString());
        // For example, "jj.mm.aaaa" becomes "16.12.2026".
        const QString forme = formeDateCourte()
                                  .replace(QStringLiteral("jj"), QStringLiteral("16"))
                                  .replace(QStringLiteral("mm"), QStringLiteral("12"))
                                  .replace(QStringLiteral("aaaa"), QStringLiteral("2026"));
        QString tapee;
        for (const QChar k : forme)
            if (const char16_t garde = filtreDate(k.unicode()))
                tapee += QChar(garde);
        EXPECT_EQ(tapee, forme);
        MessagesScriptes messages;
        // The sample date must pass both the key filter and the check.
        EXPECT_TRUE(dateCorrecte(tapee)) << tapee.toStdString();
    }
}

// A sight's date and time as its boxes hold them: the date the program wrote
// reads with the time after it, and a refused date is quoted as typed.
TEST(DateHeureCorrectes, DateDuBureauEtCitation)
{
    const struct
    {
        QLocale locale;
        const char* date;
        const char* heures;
        const char* message;  // nullptr: accepted
    } cas[] = {
        {QLocale(QLocale::Bulgarian, QLocale::Bulgaria), "15.12.2026 \u0433.", "10", nullptr},
        {QLocale(QLocale::Hungarian, QLocale::Hungary), "2026. 12. 15.", "10", nullptr},
        {QLocale(QLocale::German, QLocale::Germany), "2026-12-16", "17",
         "  2026-12-16 n'est pas une date.\rUne date est de format jj.mm.aaaa"},
        {QLocale(QLocale::German, QLocale::Germany), "16.12.2026", "24",
         "  16.12.2026  24: 0: 0 n'est pas une date.\rUne date est de format jj.mm.aaaa"},
    };
    for (const auto& c : cas) {
        LocaleGuard locale(c.locale);
        SCOPED_TRACE(c.locale.name().toStdString() + " " + c.date);
        MessagesScriptes messages;
        EXPECT_EQ(dateHeureCorrectes(QString::fromUtf8(c.date), QString::fromLatin1(c.heures),
                                     QStringLiteral("0"), QStringLiteral("0")),
                  c.message == nullptr);
        // An accepted date and time show nothing; a refused pair shows exactly the one message.
        EXPECT_EQ(messages.textes(), c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList());
    }
}

} // namespace
