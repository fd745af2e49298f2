/*
 * Builds and runs the ephemerides table window: a date and time input, a grid of value labels
 * named by body number, and hidden labels for intermediate values. construire creates every value
 * label through valeur and gives it an object name such as "lblAHao(3)". cmdCalculer_Click later
 * finds each label by that name through ecrire, so a name built in one place must match the other
 * exactly. The "Disponible" button appends catalogue lines to lignesImprimees_, which paintEvent
 * draws in a fixed-pitch font from the window's top edge on each repaint.
 */
#include "almanac/frmAffichage.h"

#include "controls/apparence.h"
#include "controls/champs.h"
#include "ephemeris/jourjulien.h"
#include "ephemeris/temps.h"
#include "navigation/ephemerides.h"
#include "platform/dates.h"
#include "platform/nombres.h"
#include "platform/services.h"
#include "texts/saisie.h"
#include "texts/textes.h"

#include <QEnterEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// One body column: numero is both the index into the results and the suffix of its label names,
// titre its heading.
struct Colonne
{
    int numero;
    const char* titre;
};

// The two blocks of columns, by body number.
const Colonne blocHaut[] = {{ASTRE_SOLEIL, "Soleil"}, {ASTRE_LUNE, "Lune"}, {ASTRE_MERCURE, "Mercure"}};
const Colonne blocBas[] = {
    {ASTRE_VENUS, "Vénus"}, {ASTRE_MARS, "Mars"}, {ASTRE_JUPITER, "Jupiter"}, {ASTRE_SATURNE, "Saturne"}};

// One row repeated in every column: legende goes in grid column 0; valeur and minutes are the
// label base names, the minutes label taking the column to the right.
struct Rangee
{
    const char* legende;
    const char* valeur;   // label name before "(i)"
    const char* minutes;  // the minutes beside it, or nullptr
};

// Only declination and AHao carry minutes, so each body spans two grid columns and the second
// stays empty in the other four rows.
const Rangee rangees[] = {{"Déclinaison", "lblDeclinaison", "lblDM"},
                          {"Ascension droite :", "lblAscensionDroite", nullptr},
                          {"AHao en degrés :", "lblAHao", "lblAHaoM"},
                          {"Diamètre :", "lblDiametre", nullptr},
                          {"Parallaxe :", "lblParallaxe", nullptr},
                          {"Magnitude :", "lblMagnitude", nullptr}};

// For example nomIndice("lblAHao", 3) gives "lblAHao(3)", the form both construire and ecrire use.
QString nomIndice(const char* nom, int i)
{
    return QStringLiteral("%1(%2)").arg(QString::fromUtf8(nom)).arg(i);
}

// Every value label goes through this one format, so all figures share the same separator.
QString texte(double nombre)
{
    return texteNombre15(nombre, Separateur::Utilisateur);
}

// The catalogue entry as "Disponible" writes it: three text fields, then three numbers.
QString ligneCatalogue(int numero)
{
    const Astre& a = astres()[numero];
    // Only the ETOILE_EPHEMERIDES entry gets a blank after its longitude and its latitude; the
    // other entries have their numbers placed side by side.
    const QString blanc = numero == ETOILE_EPHEMERIDES ? QStringLiteral(" ") : QString();
    return texteLargeurFixe(a.rang, LARGEUR_RANG) + texteLargeurFixe(a.constellation, LARGEUR_CONSTELLATION)
           + texteLargeurFixe(a.nom, LARGEUR_NOM) + texte(a.longitudeEcliptique) + blanc
           + texte(a.latitudeEcliptique) + blanc + texte(a.magnitude);
}

// A value the navigator may select with the mouse to copy it. The selection
// needs a text document per label, which costs more than the whole window's
// painting: a label gets it when the mouse first comes over it.
class ValeurSelectionnable : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    void enterEvent(QEnterEvent* evenement) override
    {
        // Testing the flag first keeps later entries from setting it again once the document
        // exists.
        if (!(textInteractionFlags() & Qt::TextSelectableByMouse))
            setTextInteractionFlags(Qt::TextSelectableByMouse);
        // The base handler still runs, so the label's usual hover handling goes on.
        QLabel::enterEvent(evenement);
    }
};

// A fixed-pitch face, so the fixed-width fields of ligneCatalogue stay in columns when drawn.
QFont policeImpression()
{
    QFont police(QStringLiteral("Courier New"));
    police.setPointSizeF(8.25);
    police.setStyleHint(QFont::TypeWriter);
    police.setFixedPitch(true);
    return policeDurable(police);
}

} // namespace

frmAffichage::frmAffichage(QWidget* parent) : Fenetre(parent)
{
    setObjectName(QStringLiteral("frmAffichage"));
    setWindowTitle(QStringLiteral("Ephémérides"));
    definirEnfantMdi(false);
    construire();
}

QLabel* frmAffichage::valeur(const QString& nom)
{
    // Each value reads "0" until the first calculation writes it.
    auto* l = new ValeurSelectionnable(QStringLiteral("0"), this);
    l->setObjectName(nom);
    l->setTextFormat(Qt::PlainText);
    // Room for the longest usual text, "-359.999999999999", in digits, which
    // are the widest: the columns keep their place whatever the values.
    if (largeurValeur_ == 0)
        largeurValeur_ = l->fontMetrics().horizontalAdvance(QString(17, u'0'));
    // Every label gets the width measured once from the first label's font metrics.
    l->setMinimumWidth(largeurValeur_);
    return l;
}

void frmAffichage::construire()
{
    appliquerFondNoir(this);
    resize(715, 484);
    auto* principal = new QVBoxLayout(this);

    auto* saisie = new QHBoxLayout;
    txtDate = champNomme(this, QStringLiteral("txtDate"), 0, 140);
    // 8 May 2006, in the form this desktop reads.
    txtDate->setText(texteDateCourte(versDateValeur(QDateTime(QDate(2006, 5, 8), QTime(0, 0)))));
    txtHeure = champNomme(this, QStringLiteral("txtHeure"), 0, 140);
    txtHeure->setText(QStringLiteral("14:00:00"));
    // Free texts, but the digits and marks of the desktop's own forms are read alike.
    installerFiltre(txtDate, nullptr);
    installerFiltre(txtHeure, nullptr);
    cmdCalculer = bouton(this, QStringLiteral("cmdCalculer"), QStringLiteral("Calculer"), RoleBouton::Valider);
    definirBoutonsClavier(cmdCalculer, nullptr);
    Command1 = bouton(this, QStringLiteral("Command1"), QStringLiteral("Disponible"), RoleBouton::Autre);
    saisie->addWidget(new QLabel(QStringLiteral("Date"), this));
    saisie->addWidget(txtDate);
    saisie->addWidget(new QLabel(QStringLiteral("Heure :"), this));
    saisie->addWidget(txtHeure);
    saisie->addWidget(cmdCalculer);
    saisie->addWidget(Command1);
    saisie->addStretch();
    principal->addLayout(saisie);

    auto* generales = new QHBoxLayout;
    generales->addWidget(new QLabel(QStringLiteral("Jour julien :"), this));
    generales->addWidget(valeur(QStringLiteral("lblJourJulien")));
    generales->addWidget(new QLabel(QStringLiteral("Temps sidéral :"), this));
    // Sidereal time uses index 0 of the hour-angle label names, which the body columns also use
    // with their own numbers.
    generales->addWidget(valeur(nomIndice("lblAHao", 0)));
    generales->addWidget(valeur(nomIndice("lblAHaoM", 0)));
    generales->addWidget(new QLabel(QStringLiteral("Age :"), this));
    generales->addWidget(valeur(QStringLiteral("lblAge")));
    generales->addStretch();
    principal->addLayout(generales);

    // One grid for both blocks, so that their columns line up.
    auto* grille = new QGridLayout;
    grille->setHorizontalSpacing(10);
    // The grid row where the next block's titles go; each call to bloc moves it past its own rows.
    int premiereRangee = 0;
    // Traced: the top block puts titles in row 0 at columns 1, 3 and 5, each spanning two columns,
    // with values in rows 1 to 6 and legends in column 0. premiereRangee then becomes 7, so the
    // bottom block's titles land in row 7, its values in rows 8 to 13, at columns 1, 3, 5 and 7.
    const auto bloc = [&](const auto& colonnes) {
        int c = 1;
        for (const Colonne& colonne : colonnes) {
            auto* titre = new QLabel(QString::fromUtf8(colonne.titre), this);
            colorerTitre(titre);
            grille->addWidget(titre, premiereRangee, c, 1, 2);
            int r = premiereRangee + 1;
            for (const Rangee& rangee : rangees) {
                grille->addWidget(valeur(nomIndice(rangee.valeur, colonne.numero)), r, c);
                if (rangee.minutes)
                    grille->addWidget(valeur(nomIndice(rangee.minutes, colonne.numero)), r, c + 1);
                ++r;
            }
            c += 2;
        }
        int r = premiereRangee + 1;
        for (const Rangee& rangee : rangees)
            grille->addWidget(new QLabel(QString::fromUtf8(rangee.legende), this), r++, 0);
        premiereRangee = r;
    };
    bloc(blocHaut);
    bloc(blocBas);
    principal->addLayout(grille);

    auto* etoile = new QGroupBox(QStringLiteral("Astre quelconque"), this);
    auto* ligneEtoile = new QHBoxLayout(etoile);
    ligneEtoile->addWidget(new QLabel(QStringLiteral("Lat écl :"), etoile));
    ligneEtoile->addWidget(champNomme(etoile, QStringLiteral("txtLatEcl"), 0, 140));
    ligneEtoile->addWidget(new QLabel(QStringLiteral("Lon écl :"), etoile));
    ligneEtoile->addWidget(champNomme(etoile, QStringLiteral("txtLonEcl"), 0, 140));
    // At this point the group box holds only the two angle fields as line edits, so both start at
    // "0".
    for (QLineEdit* angle : etoile->findChildren<QLineEdit*>())
        angle->setText(QStringLiteral("0"));
    ligneEtoile->addWidget(new QLabel(QStringLiteral("AD :"), etoile));
    ligneEtoile->addWidget(valeur(QStringLiteral("lblAD")));
    ligneEtoile->addWidget(new QLabel(QStringLiteral("D :"), etoile));
    ligneEtoile->addWidget(valeur(QStringLiteral("lblD")));
    ligneEtoile->addStretch();
    principal->addWidget(etoile);
    principal->addStretch();

    // Values of the chain kept out of sight.
    const auto cache = [this](const QString& nom, const QString& legende) {
        // An empty legende creates no caption label, as with the lblM labels.
        if (!legende.isEmpty())
            (new QLabel(legende, this))->hide();
        // Hidden labels keep their names, so findChild still finds them and ecrire still writes
        // them.
        valeur(nom)->hide();
    };
    cache(QStringLiteral("lbldpsi"), QStringLiteral("dPsi :"));
    cache(QStringLiteral("lblEpsi"), QStringLiteral("Epsilon :"));
    cache(QStringLiteral("lblTempsCalcul"), QStringLiteral("Temps de calcul"));
    // Creates nine labels, lblM(0) to lblM(8).
    for (int i = 0; i <= 8; ++i)
        cache(nomIndice("lblM", i), QString());

    connect(cmdCalculer, &QPushButton::clicked, this, &frmAffichage::cmdCalculer_Click);
    connect(Command1, &QPushButton::clicked, this, &frmAffichage::Command1_Click);
}

void frmAffichage::ecrire(const QString& nom, double nombre)
{
    // A name with no matching label is skipped without a message, so a mistyped name only leaves
    // its value unshown.
    if (auto* l = findChild<QLabel*>(nom))
        l->setText(texte(nombre));
}

void frmAffichage::cmdCalculer_Click()
{
    // Taken before the checks, so lblTempsCalcul covers the parsing as well as the calculation.
    const QDateTime debut = serviceHorloge().maintenant();
    const QString instant = txtDate->text() + QLatin1Char(' ') + txtHeure->text();
    // The date and time are checked one by one, then as the combined text; any refusal returns and
    // leaves the previous values on screen.
    if (!dateCorrecte(txtDate) || !heureTexteCorrecte(txtHeure) || !dateCorrecte(instant))
        return;
    const std::optional<double> date = lireDate(instant);
    if (!date)
        return;
    const Ephemerides e = calculerEphemerides(jourJulien(*date));

    ecrire(QStringLiteral("lblJourJulien"), e.jourJulien);
    ecrire(QStringLiteral("lbldpsi"), e.dPsi);
    ecrire(QStringLiteral("lblEpsi"), e.obliquite);
    ecrire(nomIndice("lblM", 0), e.vitesseTerre.x);
    ecrire(nomIndice("lblM", 1), e.vitesseTerre.y);
    ecrire(nomIndice("lblM", 2), e.vitesseTerre.z);
    ecrire(nomIndice("lblAHao", 0), e.tempsSideral);
    ecrire(nomIndice("lblAHaoM", 0), minutesDArc(e.tempsSideral));
    ecrire(QStringLiteral("lblAge"), e.ageLune);
    for (int i = ASTRE_SOLEIL; i <= ASTRE_LUNE; ++i)
        afficherLigneAstre(e.corps[i], i, e.tempsSideral);
    ecrire(QStringLiteral("lblAD"), e.ascensionDroiteEtoile);
    ecrire(QStringLiteral("lblD"), e.declinaisonEtoile);
    // Elapsed milliseconds divided by 86,400,000 gives days: 43 ms writes about 4.98e-7.
    ecrire(QStringLiteral("lblTempsCalcul"), double(debut.msecsTo(serviceHorloge().maintenant())) / 86400000.0);
}

void frmAffichage::afficherLigneAstre(const Astre& astre, int i, double tempsSideral)
{
    ecrire(nomIndice("lblAscensionDroite", i), astre.ascensionDroite);
    ecrire(nomIndice("lblDeclinaison", i), astre.declinaison);
    ecrire(nomIndice("lblDM", i), minutesDArc(astre.declinaison));
    // The hour angle is derived from the sidereal time and the body's right ascension, then its
    // minutes are written in the label beside it.
    const double angle = angleHoraireGreenwich(tempsSideral, astre.ascensionDroite);
    ecrire(nomIndice("lblAHao", i), angle);
    ecrire(nomIndice("lblAHaoM", i), minutesDArc(angle));
    ecrire(nomIndice("lblDiametre", i), astre.diametre);
    ecrire(nomIndice("lblParallaxe", i), astre.parallaxe);
    ecrire(nomIndice("lblMagnitude", i), astre.magnitude);
}

void frmAffichage::Command1_Click()
{
    // Each click appends three lines and nothing here clears them, so a second click leaves six
    // lines on the window.
    for (int numero : {PREMIERE_ETOILE, ETOILE_EPHEMERIDES, NOMBRE_ASTRES - 1})
        lignesImprimees_.append(ligneCatalogue(numero));
    // Schedules a repaint, so the new lines show on the next paintEvent.
    update();
}

void frmAffichage::paintEvent(QPaintEvent* evenement)
{
    // The base painting comes first, so the lines are drawn over it.
    Fenetre::paintEvent(evenement);
    if (lignesImprimees_.isEmpty())
        return;
    QPainter peintre(this);
    peintre.setFont(policeImpression());
    peintre.setPen(palette().color(QPalette::WindowText));
    const QFontMetrics mesures(peintre.font());
    // The first baseline sits at the ascent, so the top of the first line touches the window's top
    // edge; each following line is one lineSpacing lower.
    double y = mesures.ascent();
    for (const QString& ligne : lignesImprimees_) {
        peintre.drawText(QPointF(0, y), ligne);
        y += mesures.lineSpacing();
    }
}
