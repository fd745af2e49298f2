/*
 * Modal dialog for adding or editing a logbook point: its source, its latitude and longitude in
 * degrees and decimal minutes with hemisphere lists, and a local date, time and zone. The
 * constructor builds the widgets, the grid and the keyboard rules once. preparerAjoutPoint or
 * preparerModificationPoint then fills the fields and shows the dialog, cmdOK_Click checks the
 * entries before answering OK, and recupererLesInfo reads the fields back into a TypePointJournal.
 * Filling and reading back keep one sign convention: south latitudes and east longitudes are
 * negative.
 */
#include "workspace/frmAjouterSaisi.h"

#include "ephemeris/clavier.h"
#include "ephemeris/saisie.h"
#include "ephemeris/temps.h"
#include "ephemeris/textes.h"
#include "fix/apparence.h"
#include "fix/mesure.h"
#include "platform/dates.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

namespace {

const QString bulleMinutes = QStringLiteral("Minutes au format mm.dd");

// Whole degrees and minutes of |angle| as the boxes show them, the minutes cut
// to the hundredth. The angle is raised by far less than a hundredth first: a
// position typed as 45.50' is held as 45.4999999...' and must not come back
// as 45.49'.
std::pair<QString, QString> degresEtMinutes(double angle, int chiffres)
{
    const double a = std::fabs(angle) + 1e-9;
    // Degrees are padded with zeros to the box width, so with chiffres 3, an angle of 5.25 gives
    // "005".
    const QString degres = QStringLiteral("%1").arg(int(std::floor(a)), chiffres, 10, QLatin1Char('0'));
    return {degres.right(chiffres), formatMinutesTronquees(a).right(5)};
}

} // namespace

frmAjouterSaisi::frmAjouterSaisi()
{
    setObjectName(QStringLiteral("frmAjouterSaisi"));
    setWindowTitle(QStringLiteral("Ajouter un point"));
    appliquerFondNoir(this);

    auto option = [this](const QString& texte, const char* nom) {
        auto* o = new QRadioButton(texte, this);
        o->setObjectName(QString::fromLatin1(nom));
        return o;
    };
    optAstro_ = option(QStringLiteral("Astro"), "optAstro");
    optEstime_ = option(QStringLiteral("Estimé"), "optEstime");
    optSaisi_ = option(QStringLiteral("Autre"), "optSaisi");
    optGPS_ = option(QStringLiteral("GPS"), "optGPS");
    // GPS stays hidden, but preparerModificationPoint still checks it for a GPS point, and
    // recupererLesInfo then keeps that source.
    optGPS_->hide();

    txtLatDegre_ = boiteNommee(this, QStringLiteral("txtLatDegre"), 2, QStringLiteral("Degrés de 00 à 89"));
    txtLatMinute_ = boiteNommee(this, QStringLiteral("txtLatMinute"), 5, bulleMinutes);
    cboLat_ = listeNommee(this, QStringLiteral("cboLat"), {QStringLiteral("N"), QStringLiteral("S")});
    txtLongDegre_ = boiteNommee(this, QStringLiteral("txtLongDegre"), 3, QStringLiteral("Degrés de 000 à 180"));
    txtLongMinute_ = boiteNommee(this, QStringLiteral("txtLongMinute"), 5, bulleMinutes);
    cboLong_ = listeNommee(this, QStringLiteral("cboLong"), {QStringLiteral("E"), QStringLiteral("W")});
    txtDate_ = boiteNommee(this, QStringLiteral("txtDate"), longueurBoiteDate(), QStringLiteral("Date au format jj/mm/aaaa"));
    txtHeure_ = boiteNommee(this, QStringLiteral("txtHeure"), 2, QStringLiteral("Heure de 00 à 24"));
    txtMinute_ = boiteNommee(this, QStringLiteral("txtMinute"), 2, QStringLiteral("Minutes de 00 à 59"));
    cboFuseau_ = listeNommee(this, QStringLiteral("cboFuseau"), {});
    remplirListeFuseaux(cboFuseau_);
    QPushButton* cmdOk = bouton(this, QStringLiteral("cmdOk"), QStringLiteral("&Bien"), RoleBouton::Valider);
    QPushButton* cmdAnnuler = bouton(this, QStringLiteral("cmdAnnuler"), QStringLiteral("&Annuler"), RoleBouton::Abandon);

    auto* grille = new QGridLayout(this);
    grille->setSizeConstraint(QLayout::SetFixedSize);
    auto* sources = new QHBoxLayout;
    sources->addWidget(etiquetteNommee(this, QStringLiteral("Source :"), QStringLiteral("Label1")));
    for (QRadioButton* o : {optAstro_, optEstime_, optSaisi_, optGPS_})
        sources->addWidget(o);
    sources->addStretch();
    // Row 0 spans all 14 columns: 13 for the input widgets of row 2 and a last one held at least
    // 12 pixels wide.
    grille->addLayout(sources, 0, 0, 1, 14);

    // Captions above their fields, one line from the latitude to the zone.
    grille->addWidget(etiquetteNommee(this, QStringLiteral("Latitude"), QStringLiteral("Label2")), 1, 0, 1, 4);
    // Each caption spans the columns of its widgets below. Latitude covers 0 to 3 (degrees, sign,
    // minutes, hemisphere), longitude 4 to 7, date 8 and time 9 to 11; the zone list in column 12
    // has no caption.
    grille->addWidget(etiquetteNommee(this, QStringLiteral("Longitude"), QStringLiteral("Label3")), 1, 4, 1, 4);
    grille->addWidget(etiquetteNommee(this, QStringLiteral("Date"), QStringLiteral("Label4")), 1, 8);
    grille->addWidget(etiquetteNommee(this, QStringLiteral("Heure"), QStringLiteral("Label5")), 1, 9, 1, 3);
    // colonne counts up as ajouter places each widget on row 2, so the order of the calls below
    // sets the columns.
    int colonne = 0;
    auto ajouter = [&](QWidget* w) { grille->addWidget(w, 2, colonne++); };
    ajouter(txtLatDegre_);
    ajouter(etiquetteNommee(this, QStringLiteral("°"), QStringLiteral("Label6")));
    ajouter(txtLatMinute_);
    ajouter(cboLat_);
    ajouter(txtLongDegre_);
    ajouter(etiquetteNommee(this, QStringLiteral("°"), QStringLiteral("Label7")));
    ajouter(txtLongMinute_);
    ajouter(cboLong_);
    ajouter(txtDate_);
    ajouter(txtHeure_);
    ajouter(etiquetteNommee(this, QStringLiteral("h"), QStringLiteral("Label8")));
    ajouter(txtMinute_);
    ajouter(cboFuseau_);
    grille->setColumnMinimumWidth(13, 12);

    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(cmdOk);
    boutons->addWidget(cmdAnnuler);
    grille->addLayout(boutons, 3, 0, 1, 14);

    clavier_ = new ClavierChamps(this);
    // Each box gets a key filter, a number one less than its width (2 gives 1, 5 gives 4, 3 gives
    // 2) and the control that follows it. The date box gets no filter.
    clavier_->boite(txtLatDegre_, filtreChiffres, 1, txtLatMinute_);
    clavier_->boite(txtLatMinute_, filtreDecimal, 4, cboLat_);
    clavier_->boite(txtLongDegre_, filtreChiffres, 2, txtLongMinute_);
    clavier_->boite(txtLongMinute_, filtreDecimal, 4, cboLong_);
    clavier_->boite(txtDate_, nullptr);
    clavier_->boite(txtHeure_, filtreChiffres, 1, txtMinute_);
    clavier_->boite(txtMinute_, filtreChiffres, 1, cboFuseau_);
    // The ten controls are passed in on-screen order, left to right.
    clavier_->anneau({txtLatDegre_, txtLatMinute_, cboLat_, txtLongDegre_, txtLongMinute_, cboLong_, txtDate_,
                      txtHeure_, txtMinute_, cboFuseau_});

    connect(cmdOk, &QPushButton::clicked, this, &frmAjouterSaisi::cmdOK_Click);
    connect(cmdAnnuler, &QPushButton::clicked, this, &frmAjouterSaisi::cmdAnnuler_Click);
}

void frmAjouterSaisi::Form_Load()
{
    // Puts the zone list back on its first entry.
    cboFuseau_->setCurrentIndex(0);
}

void frmAjouterSaisi::preparerAjoutPoint()
{
    cboFuseau_->setEnabled(true);
    remplirDepuisHorloge(txtDate_, txtHeure_, txtMinute_, cboFuseau_);
    // Both hemisphere lists go to their first entries, N and E.
    cboLat_->setCurrentIndex(0);
    cboLong_->setCurrentIndex(0);
    setWindowTitle(QStringLiteral("Ajouter un point"));
    // A new point defaults to Autre, which recupererLesInfo reads back as SourceSaisi.
    optSaisi_->setChecked(true);
    txtLatDegre_->setFocus();
    afficherModal();
}

void frmAjouterSaisi::preparerModificationPoint(const TypePointJournal& point)
{
    // Any source other than the three named here checks Autre.
    switch (point.source) {
    case SourceEstime: optEstime_->setChecked(true); break;
    case SourceAstro: optAstro_->setChecked(true); break;
    case SourceGPS: optGPS_->setChecked(true); break;
    default: optSaisi_->setChecked(true); break;
    }
    const auto [latDegres, latMinutes] = degresEtMinutes(point.latitude, 2);
    txtLatDegre_->setText(latDegres);
    txtLatMinute_->setText(latMinutes);
    // For latitude, index 1 is S and means negative. For longitude the sense is flipped: a
    // negative value selects index 0, E, matching the negation of east in recupererLesInfo.
    cboLat_->setCurrentIndex(point.latitude < 0 ? 1 : 0);
    const auto [longDegres, longMinutes] = degresEtMinutes(point.longitude, 3);
    txtLongDegre_->setText(longDegres);
    txtLongMinute_->setText(longMinutes);
    cboLong_->setCurrentIndex(point.longitude < 0 ? 0 : 1);
    txtDate_->setText(texteDateCourte(point.date));
    // heure holds the hours and then the minutes, so "0930" gives "09" and "30".
    txtHeure_->setText(point.heure.left(2));
    txtMinute_->setText(point.heure.mid(2, 2));
    setWindowTitle(QStringLiteral("Modifier un point"));
    // Zone to list index: zero and negative zones map to their magnitude, and positive zones go 12
    // further. For example, -3 gives 3, 0 gives 0 and 2 gives 14.
    cboFuseau_->setCurrentIndex(point.fuseau <= 0 ? -point.fuseau : point.fuseau + 12);
    txtLatDegre_->setFocus();
    afficherModal();
}

TypePointJournal frmAjouterSaisi::recupererLesInfo() const
{
    // The minutes are folded into decimal degrees before the sign from each hemisphere list is
    // applied.
    double latitude = degresDecimaux(txtLatDegre_->text(), txtLatMinute_->text());
    if (hemisphereSud(cboLat_->currentText()))
        latitude = -latitude;
    double longitude = degresDecimaux(txtLongDegre_->text(), txtLongMinute_->text());
    if (hemisphereEst(cboLong_->currentText()))
        longitude = -longitude;
    // With no radio button checked, the source stays SourceSaisi.
    qint16 source = SourceSaisi;
    if (optEstime_->isChecked())
        source = SourceEstime;
    else if (optGPS_->isChecked())
        source = SourceGPS;
    else if (optAstro_->isChecked())
        source = SourceAstro;
    return pointDesChamps(source, latitude, longitude, txtDate_, txtHeure_, txtMinute_, cboFuseau_);
}

void frmAjouterSaisi::cmdOK_Click()
{
    // Stops at the first failing check, in the order time, coordinates, date. A later check then
    // does not run and the dialog stays open.
    if (!heureCorrecte(txtHeure_->text(), txtMinute_->text()))
        return;
    if (!coordonneesCorrectes(txtLatDegre_->text(), txtLatMinute_->text(), txtLongDegre_->text(),
                              txtLongMinute_->text()))
        return;
    if (!dateCorrecte(txtDate_->text()))
        return;
    repondreOk();
}
