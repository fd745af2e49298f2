#include "almanac/frmCiel.h"

#include "controls/apparence.h"
#include "controls/controlessaisie.h"
#include "controls/liaisons.h"
#include "navigation/mesure.h"
#include "ephemeris/jourjulien.h"
#include "texts/langue.h"
#include "texts/saisie.h"
#include "ephemeris/temps.h"
#include "texts/textes.h"
#include "platform/auteurs.h"
#include "platform/controles.h"
#include "platform/dates.h"
#include "platform/drapeaux.h"
#include "platform/impression.h"
#include "platform/nombres.h"
#include "platform/services.h"
#include "navigation/CalculsEstime.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cmath>

bool choixAstreDepuisCiel = false;

namespace {

QColor couleur(CouleurCiel c)
{
    switch (c) {
    case CouleurCiel::Blanc: return QColor(255, 255, 255);
    case CouleurCiel::Jaune: return QColor(255, 255, 0);
    case CouleurCiel::GrisFonce: return QColor(128, 128, 128);
    case CouleurCiel::BleuFonce: return QColor(0, 0, 128);
    case CouleurCiel::Noir: return QColor(0, 0, 0);
    }
    return QColor(255, 255, 255);
}

QFont police(PoliceCiel p)
{
    QFont f = p == PoliceCiel::Message ? QFont(QStringLiteral("MS Sans Serif"), 8)
                                       : QFont(QStringLiteral("Small Fonts"), 6);
    f.setStyleHint(QFont::SansSerif);
    return policeDurable(f);
}

const char* const NOM_TAG = "Tag";

// The Moon's age where the other bodies show their constellation.
QString texteAgeLune(double jours)
{
    return traduireMessage(QStringLiteral("Age")) + QStringLiteral(" : ")
           + formatMotif(jours, u"0.00", Separateur::Utilisateur) + QLatin1Char(' ')
           + traduireMessage(QStringLiteral("jours"));
}

} // namespace

// --- The drawing surface --------------------------------------------------------

const QStaticText& SurfaceCiel::texteMisEnPage(const QString& texte, PoliceCiel police, const QFont& fonte)
{
    QHash<QString, QStaticText>& textes = textes_[int(police)];
    auto t = textes.find(texte);
    if (t == textes.end()) {
        t = textes.insert(texte, QStaticText(texte));
        t->setTextFormat(Qt::PlainText);
        t->prepare(QTransform(), fonte);
    }
    return *t;
}

void SurfaceCiel::peindre(const SceneCiel& scene)
{
    const QFont polices[] = {police(PoliceCiel::Message), police(PoliceCiel::Petite)};
    QPainter p(&tampon());
    const double kx = pixelsParUniteX();
    const double ky = pixelsParUniteY();
    auto px = [&](const PointCiel& point) { return QPointF(point.x * kx, point.y * ky); };
    for (const TraitCiel& t : scene.traits) {
        p.setPen(couleur(t.couleur));
        switch (t.genre) {
        case TraitCiel::Genre::Point:
            p.drawPoint(px(t.a));
            break;
        case TraitCiel::Genre::Ligne:
            p.drawLine(px(t.a), px(t.b));
            break;
        case TraitCiel::Genre::Cercle:
            p.drawEllipse(px(t.a), t.rayon * kx, t.rayon * ky);
            break;
        case TraitCiel::Genre::Arc: {
            const QRectF rect(px(t.a) - QPointF(t.rayon * kx, t.rayon * ky), QSizeF(2 * t.rayon * kx, 2 * t.rayon * ky));
            p.drawArc(rect, qRound(t.debut * 16), qRound((t.fin - t.debut) * 16));
            break;
        }
        case TraitCiel::Genre::Texte:
            p.setFont(polices[int(t.police)]);
            p.drawStaticText(px(t.a), texteMisEnPage(t.texte, t.police, p.font()));
            break;
        }
    }
    update();
}

// --- The window -----------------------------------------------------------------

frmCiel::frmCiel(QWidget* parent) : Fenetre(parent)
{
    construire();
}

void frmCiel::Form_Load()
{
    traduireFeuille(this, QStringLiteral("frmCiel"));
    placerCommandesAzimut();
    figerPanneauAstre();
    const QPixmap etoile = imgEtoile[0]->pixmap();
    for (QLabel* marque : imgEtoile) {
        marque->setPixmap(etoile);
        marque->resize(etoile.size());
    }
    // North and East once: an activation keeps the hemispheres the navigator chose.
    cboLat->setCurrentIndex(0);
    cboLong->setCurrentIndex(0);
    prendreHorloge();
    effacerCiel();
}

void frmCiel::Form_Activate()
{
    // A sight is taken now: its body is chosen in the sky of now, whatever was
    // typed here before. Otherwise a date, time or zone the navigator typed
    // stays while the window lives, and the sky of now follows the clock.
    if (choixAstreDepuisCiel || !instantTape())
        prendreHorloge();
    // A body is chosen only on the sky of a position someone gave.
    if (choixAstreDepuisCiel && !copierPositionListe()) {
        effacerCiel();
        return;
    }
    dessinerCiel(false);
}

void frmCiel::prendreHorloge()
{
    const double maintenant = heureBord();
    txtDate->setText(texteDateCourte(maintenant));
    txtHeure->setText(heureDe(maintenant).toString(QStringLiteral("HHmm")));
    cboFuseau->setCurrentIndex(indexFuseau());
}

bool frmCiel::instantTape() const
{
    return auteurDe(*txtDate) == Auteur::Navigateur || auteurDe(*txtHeure) == Auteur::Navigateur
           || auteurDe(*cboFuseau) == Auteur::Navigateur;
}

void frmCiel::Form_Unload()
{
    choixAstreDepuisCiel = false;
}

bool frmCiel::copierPositionListe()
{
    // Closed, the list window has no position to give: loaded again, it would
    // give one nobody gave over the one typed here.
    Fenetre* liste = liaisons().listeChargee();
    if (!liste)
        return true;
    // Refused, asked again only once its position changed: the message's
    // closing brings this window to the front once more.
    std::vector<ChangementsBoite> changements;
    for (const char* nom : {"txtLatDegre", "txtLatMinute", "cboLat", "txtLongDegre", "txtLongMinute", "cboLong"})
        if (const auto* boite = qobject_cast<QWidget*>(trouverControle(liste, QString::fromLatin1(nom))))
            changements.push_back(changementsDe(*boite));
    if (!positionListeRefusee_.empty() && positionListeRefusee_ == changements)
        return false;
    positionListeRefusee_.clear();
    const std::optional<PositionDonnee> position = liaisons().positionListePourCiel(heureBord());
    if (!position) {
        positionListeRefusee_ = changements;
        // No position stands here that the ship was not given.
        for (QLineEdit* boite : {txtLatDegre, txtLatMinute, txtLongDegre, txtLongMinute})
            boite->clear();
        return false;
    }
    ecrirePosition(controlesPosition(), *position, *clavier_);
    return true;
}

void frmCiel::figerPanneauAstre()
{
    // Grown with a name pointed at, the frame would push the chart from
    // under the pointer, and the click meant for that body would miss it.
    QStringList textes = {texteAgeLune(29.99), formatMotif(359.9, u"000.0", Separateur::Utilisateur),
                          formatHauteur(-89.99)};
    for (int n = ASTRE_SOLEIL; n < NOMBRE_ASTRES; ++n)
        textes << astres()[n].nom << astres()[n].rang << astres()[n].constellation;
    // The five labels alike: one measures them all.
    int largeur = 0;
    for (const QString& texte : textes) {
        lblNom->setText(texte);
        largeur = std::max(largeur, lblNom->sizeHint().width());
    }
    lblNom->clear();
    for (QLabel* valeur : {lblNom, lblRang, lblConstellation, lblAzimuth, lblHauteur})
        valeur->setFixedWidth(largeur);
}

// --- Drawing --------------------------------------------------------------------

std::optional<EntreesCiel> frmCiel::lireEntrees()
{
    if (!dateCorrecte(txtDate)) {
        messageProgramme(QStringLiteral("The date has to be written like the Short Date in the local settings of windows"));
        return std::nullopt;
    }
    const QString heure = txtHeure->text();
    const QString heures = heure.mid(0, 2);
    // The minutes are the third and fourth digits: a third alone ("123") is
    // none, and the blank in place of the fourth has it refused.
    const QString minutes = heure.mid(2, 2).leftJustified(2);
    if (!heureCorrecte(TexteChamp(heures, txtHeure), TexteChamp(minutes, txtHeure)))
        return std::nullopt;
    if (!coordonneesCorrectes(txtLatDegre, txtLatMinute, txtLongDegre, txtLongMinute))
        return std::nullopt;
    const std::optional<double> date = lireDate(txtDate->text());
    if (!date)
        return std::nullopt;
    const qint16 fuseau = static_cast<qint16>(cboFuseau->currentData().toInt());
    const qint32 cle = minutesDepuis1998(*date, formatHeureFuseau(heures, minutes, cboFuseau->currentText()), fuseau);
    const EstimeALInstant suite = estimeALInstant(controlesPosition(), cle, fuseau);
    if (suite.refusee) {
        // Said once: the dead reckoning of another minute stands no more.
        for (QLineEdit* boite : {txtLatDegre, txtLatMinute, txtLongDegre, txtLongMinute})
            boite->clear();
        return std::nullopt;
    }
    if (suite.estime)
        ecrirePosition(controlesPosition(), *suite.estime, *clavier_);

    EntreesCiel e;
    e.observateur = positionSaisie(controlesPosition());
    const CoordonneesAbsentes absentes = coordonneesAbsentes(controlesPosition());
    e.positionDonnee = !absentes.latitude && !absentes.longitude;
    const double ut = lireNombre(heures) + lireNombre(minutes) / 60 + fuseau;
    e.jj = jourJulien(*date + ut / 24);
    return e;
}

bool frmCiel::dessinerCiel(bool impression)
{
    const std::optional<EntreesCiel> entrees = lireEntrees();
    if (!entrees)
        return false;
    dessiner(*entrees, impression);
    return true;
}

void frmCiel::dessiner(const EntreesCiel& entrees, bool impression)
{
    effacerCiel();
    positionDessineeDonnee_ = entrees.positionDonnee;
    dernierCalcul_ = positionnerAstres(entrees.jj, entrees.observateur);
    // Other windows write single entries of the shared table for their own
    // instants: what the markers read is what was drawn.
    astresDessines_ = astres();
    const CadreCiel cadreVue = cadreCiel(pic->largeurUnites(), pic->hauteurUnites(), azimutVueCiel(txtAzimuth->text()),
                                         optzenithale->isChecked());
    OptionsCiel options;
    options.noms = chkNom->isChecked();
    options.constellations = chkConstellations->isChecked();
    options.quadrillage = chkQuadrillage->isChecked();
    options.impression = impression;
    const SceneCiel scene =
        composerCiel(astresDessines_, cadreVue, options, traduireMessage(QStringLiteral("cliquezsurunastre")));
    pic->peindre(scene);
    placerMarques(scene);
    // The body last pointed at, as this drawing has it, while it has a marker.
    const auto placee = [this](const MarqueCiel& m) { return m.numero == astreAffiche_; };
    if (std::ranges::any_of(scene.astres, placee) || std::ranges::any_of(scene.etoiles, placee))
        afficherAstre(astreAffiche_);
    else
        astreAffiche_ = 0;
    cadre().raise();
}

void frmCiel::effacerCiel()
{
    pic->effacer(pic->palette().color(QPalette::Window));
    for (QLabel* marque : imgAstre)
        if (marque)
            marque->hide();
    for (QLabel* marque : imgEtoile)
        marque->hide();
    // No figures beside a sky that is not drawn.
    for (QLabel* valeur : {lblNom, lblRang, lblConstellation, lblAzimuth, lblHauteur})
        valeur->clear();
}

const QImage& frmCiel::imageCiel() const
{
    return pic->image();
}

void frmCiel::placerMarques(const SceneCiel& scene)
{
    for (const MarqueCiel& m : scene.astres) {
        QLabel* marque = imgAstre[m.index];
        if (m.numero == ASTRE_LUNE) {
            marque->setPixmap(imgLune[scene.phaseLune]->pixmap());
            marque->resize(marque->pixmap().size());
        }
        marque->move(pic->pixels(m.position.x) - marque->width() / 2, pic->pixelsY(m.position.y) - marque->height() / 2);
        marque->setProperty(NOM_TAG, m.numero);
        marque->show();
    }
    for (const MarqueCiel& m : scene.etoiles) {
        QLabel* marque = imgEtoile[m.index];
        marque->move(pic->pixels(m.position.x), pic->pixelsY(m.position.y));
        marque->setProperty(NOM_TAG, m.numero);
        marque->show();
    }
}

void frmCiel::cmdRafraichir_Click()
{
    dessinerCiel(false);
}

// --- Printing -------------------------------------------------------------------

void frmCiel::definirImpression(bool impression)
{
    QPalette fond = pic->palette();
    fond.setColor(QPalette::Window, impression ? Qt::white : Qt::black);
    pic->setPalette(fond);
    for (QLabel* marque : imgEtoile)
        marque->setPixmap((impression ? imgImpression[0] : imgEcran[0])->pixmap());
    for (int i = 1; i <= ASTRE_NEPTUNE; ++i) {
        imgAstre[i]->setPixmap((impression ? imgImpression[i] : imgEcran[i])->pixmap());
        imgAstre[i]->resize(imgAstre[i]->pixmap().size());
    }
    imgGauche->setVisible(!impression);
    imgDroite->setVisible(!impression);
    for (QLabel* texte : {lblAz, lbl6}) {
        QPalette palette = texte->palette();
        palette.setColor(QPalette::WindowText, impression ? Qt::black : Qt::white);
        palette.setColor(QPalette::Window, impression ? Qt::white : Qt::black);
        texte->setPalette(palette);
        texte->setAutoFillBackground(impression);
    }
}

void frmCiel::cmdImprimer_Click()
{
    const std::optional<EntreesCiel> entrees = lireEntrees();
    if (!entrees)
        return;
    definirImpression(true);
    dessiner(*entrees, true);
    // The surface as shown, markers included, pixel for pixel.
    const QImage copie = copierSurface(*pic);
    definirImpression(false);
    dessiner(*entrees, false);
    // The screen is back before the printer may ask where to write the page.
    imprimerCopie(copie, QStringLiteral("La vue du ciel n'a pas pu être imprimée."));
}

// --- Commands -------------------------------------------------------------------

void frmCiel::cmdFermer_Click()
{
    if (choixAstreDepuisCiel) {
        messageProgramme(QStringLiteral("Cliquez sur un astre"));
        return;
    }
    fermer();
}

void frmCiel::cmdEstime_Click()
{
    if (!estimeDemarree()) {
        messageEstimeNonDemarree();
        return;
    }
    ecrirePositionEstimee(controlesPosition(), heureBord(), *clavier_);
}

ControlesPosition frmCiel::controlesPosition()
{
    return {txtLatDegre, txtLatMinute, cboLat, txtLongDegre, txtLongMinute, cboLong};
}

void frmCiel::pas(int sens)
{
    // Each arrow wraps on its own side only: a typed 50 steps left to 49.
    double azimut = lireNombre(txtAzimuth->text()) + sens;
    if (sens > 0 && azimut > 35)
        azimut = 0;
    else if (sens < 0 && azimut < 0)
        azimut += 36;
    txtAzimuth->setText(formatMotif(azimut, u"00"));
}

void frmCiel::imgGauche_Click()
{
    pas(-1);
}

void frmCiel::imgDroite_Click()
{
    pas(+1);
}

// --- Markers ----------------------------------------------------------------------

void frmCiel::afficherAstre(int numero)
{
    astreAffiche_ = numero;
    const Astre& astre = astresDessines_[numero];
    lblNom->setText(astre.nom);
    lblRang->setText(astre.rang);
    if (numero == ASTRE_LUNE)
        lblConstellation->setText(texteAgeLune(astre.magnitude));
    else
        lblConstellation->setText(astre.constellation);
    lblAzimuth->setText(formatMotif(astre.azimut, u"000.0", Separateur::Utilisateur));
    // With its sign: a body below the horizon must not read as one above it.
    lblHauteur->setText(formatHauteur(astre.hauteur));
}

bool frmCiel::positionDessineeDonnee() const
{
    if (positionDessineeDonnee_)
        return true;
    // The position to give is this view's own: typing goes on in it.
    messageSurChamp(QStringLiteral("Ce ciel est tracé pour une position que personne n'a donnée :\n"
                                   "entrez celle du navire pour y choisir un astre."),
                    txtLatDegre);
    return false;
}

void frmCiel::imgEtoile_Click(int numero)
{
    if (!positionDessineeDonnee())
        return;
    liaisons().choisirAstreListe(numero);
    registre().masquer(*this);
    liaisons().ramenerListe();
}

void frmCiel::imgAstre_Click(int numero)
{
    if (!positionDessineeDonnee())
        return;
    liaisons().choisirAstreListe(numero);
    // Outside the choose-a-body mode the sky view stays in front.
    if (!choixAstreDepuisCiel)
        return;
    liaisons().ramenerListe();
    choixAstreDepuisCiel = false;
    registre().masquer(*this);
}

bool frmCiel::eventFilter(QObject* objet, QEvent* evenement)
{
    auto* marque = qobject_cast<QLabel*>(objet);
    if (!marque)
        return Fenetre::eventFilter(objet, evenement);
    const QEvent::Type type = evenement->type();
    const bool clic = type == QEvent::MouseButtonRelease
                      && static_cast<QMouseEvent*>(evenement)->button() == Qt::LeftButton
                      && marque->rect().contains(static_cast<QMouseEvent*>(evenement)->position().toPoint());

    if (marque == imgGauche || marque == imgDroite) {
        const bool droite = marque == imgDroite;
        if (type == QEvent::MouseButtonPress)
            marque->setPixmap((droite ? imgDroiteBas : imgGaucheBas)->pixmap());
        else if (type == QEvent::MouseButtonRelease)
            marque->setPixmap((droite ? imgDroiteHaut : imgGaucheHaut)->pixmap());
        if (clic)
            droite ? imgDroite_Click() : imgGauche_Click();
        return false;
    }

    // Markers see every show, move and paint of a drawing: only the mouse counts.
    const bool pointe = type == QEvent::MouseMove || type == QEvent::Enter;
    if (!pointe && !clic)
        return false;
    const QVariant tag = marque->property(NOM_TAG);
    if (!tag.isValid())
        return false;
    const int numero = tag.toInt();
    if (pointe) {
        afficherAstre(numero);
    } else {
        if (marque->objectName().startsWith(QStringLiteral("imgEtoile")))
            imgEtoile_Click(numero);
        else
            imgAstre_Click(numero);
    }
    return false;
}

void choisirAstreDansCiel()
{
    // Set first: the sky view takes the list window's position when it is activated.
    choixAstreDepuisCiel = true;
    if (frmCiel* ciel = registre().chargee<frmCiel>())
        ciel->positionListeRefusee_.clear();
    frmCiel& ciel = registre().afficher<frmCiel>();
    ciel.cadre().move(0, 0);
}
