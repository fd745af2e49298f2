#pragma once
// The sky view: the sky drawn for a place, a date and a time, the bodies
// pointed at for their data and clicked to choose the body of the list
// window's sight.
#include "navigation/ciel.h"
#include "platform/auteurs.h"
#include "platform/fenetres.h"
#include "platform/surface.h"

#include <QHash>
#include <QImage>
#include <QStaticText>

#include <optional>
#include <vector>

class QCheckBox;
class ClavierChamps;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
struct ControlesPosition;

// The drawing surface `pic`: it shows its picture, painted from a scene, and
// carries the markers and the view-azimuth controls as its children.
class SurfaceCiel : public SurfaceDessin
{
    Q_OBJECT

public:
    explicit SurfaceCiel(QWidget* parent = nullptr) : SurfaceDessin(parent) {}

    void peindre(const SceneCiel& scene);

private:
    // The names and the grid's figures come back at every drawing: each is
    // laid out once in the surface's life.
    const QStaticText& texteMisEnPage(const QString& texte, PoliceCiel police, const QFont& fonte);
    QHash<QString, QStaticText> textes_[2];
};

// What a drawing reads from the window, once checked.
struct EntreesCiel
{
    TypePosition observateur;
    bool positionDonnee = true;  // false: a coordinate nobody gave
    double jj = 0;
};

class frmCiel : public Fenetre
{
    Q_OBJECT

public:
    explicit frmCiel(QWidget* parent = nullptr);

    // Clears and redraws the whole view from the fields; false, after its
    // message, when a field is refused: the view then stays as it was.
    bool dessinerCiel(bool impression);
    void effacerCiel();
    // The picture of the last drawing, markers excluded.
    const QImage& imageCiel() const;
    // What the last drawing asked of the body table.
    CalculCiel dernierCalcul() const { return dernierCalcul_; }

    void cmdRafraichir_Click();
    void cmdImprimer_Click();
    void cmdFermer_Click();
    void cmdEstime_Click();
    void imgGauche_Click();
    void imgDroite_Click();

protected:
    void Form_Load() override;
    // Each time the window becomes the active one: the program clock's date,
    // time and zone unless the navigator typed his own (always in the
    // choose-a-body mode, with the list window's position), then a drawing.
    void Form_Activate() override;
    void Form_Unload() override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    // Form (frmCielForm.cpp)
    void construire();
    QWidget* construireColonne();
    void construireSurface();
    void placerCommandesAzimut();
    // The "Astre" frame as wide as the widest figures it can show.
    void figerPanneauAstre();
    void construireMarques();
    void brancher();

    // Logic
    std::optional<EntreesCiel> lireEntrees();
    void dessiner(const EntreesCiel& entrees, bool impression);
    void placerMarques(const SceneCiel& scene);
    void definirImpression(bool impression);
    void afficherAstre(int numero);
    void imgAstre_Click(int numero);
    void imgEtoile_Click(int numero);
    // The list window's position into the boxes; false, the boxes emptied,
    // when it gives none.
    bool copierPositionListe();
    // True when the sky shown is drawn for a position someone gave; else
    // false, after its message.
    bool positionDessineeDonnee() const;
    // The program clock's date, time and zone into their boxes.
    void prendreHorloge();
    // Whether the navigator typed the date, time or zone.
    bool instantTape() const;
    ControlesPosition controlesPosition();
    void pas(int sens);

    CalculCiel dernierCalcul_ = CalculCiel::Aucun;
    // The bodies as the last drawing placed them, which the markers read.
    TableAstres astresDessines_;
    // The body whose figures the "Astre" frame shows; 0: none.
    int astreAffiche_ = 0;
    bool positionDessineeDonnee_ = false;
    // The list window's position boxes as they stood when their position was
    // refused, in this choosing of a body.
    std::vector<ChangementsBoite> positionListeRefusee_;
    friend void choisirAstreDansCiel();

    QRadioButton* optzenithale = nullptr;
    QRadioButton* optHorizontale = nullptr;
    QLineEdit* txtDate = nullptr;
    QLineEdit* txtHeure = nullptr;
    QComboBox* cboFuseau = nullptr;
    QPushButton* cmdEstime = nullptr;
    ClavierChamps* clavier_ = nullptr;
    QLineEdit* txtLatDegre = nullptr;
    QLineEdit* txtLatMinute = nullptr;
    QComboBox* cboLat = nullptr;
    QLineEdit* txtLongDegre = nullptr;
    QLineEdit* txtLongMinute = nullptr;
    QComboBox* cboLong = nullptr;
    QCheckBox* chkNom = nullptr;
    QCheckBox* chkQuadrillage = nullptr;
    QCheckBox* chkConstellations = nullptr;
    QLabel* lblNom = nullptr;
    QLabel* lblRang = nullptr;
    QLabel* lblConstellation = nullptr;
    QLabel* lblAzimuth = nullptr;
    QLabel* lblHauteur = nullptr;
    QPushButton* cmdRafraichir = nullptr;
    QPushButton* cmdImprimer = nullptr;
    QPushButton* cmdFermer = nullptr;

    SurfaceCiel* pic = nullptr;
    QLineEdit* txtAzimuth = nullptr;
    QLabel* lblAz = nullptr;
    QLabel* lbl6 = nullptr;
    QLabel* imgGauche = nullptr;
    QLabel* imgDroite = nullptr;
    QLabel* imgGaucheHaut = nullptr;
    QLabel* imgGaucheBas = nullptr;
    QLabel* imgDroiteHaut = nullptr;
    QLabel* imgDroiteBas = nullptr;

    QLabel* imgAstre[10] = {};  // 1 to 9
    QLabel* imgEtoile[NOMBRE_MARQUES_ETOILES] = {};
    QLabel* imgLune[5] = {};
    QLabel* imgEcran[10] = {};       // 0 the star marker, 1 to 9 the bodies
    QLabel* imgImpression[10] = {};
};

// Set while the sky view is open to choose the body of the list window's sight.
extern bool choixAstreDepuisCiel;

// The list window's "Choisir": the sky view at the top left, in that mode.
void choisirAstreDansCiel();
