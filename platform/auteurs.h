#pragma once
// Who gave what each entry box and each list holds: nobody (what its window
// opened with), the program (a value it computed, copied or read back) or the
// navigator (a key, a paste, a choice of his in a list). Any change of a box
// that is not the navigator's own edit is the program's, however it was
// written; ecrireBoite and choisirEntree write on behalf of someone else.
// Every window that must tell a value given from one nobody gave asks here.
#include <QString>
#include <QtGlobal>

#include <optional>

class QComboBox;
class QLineEdit;
class QWidget;

enum class Auteur { Personne, Programme, Navigateur };

// Who gave what the box (an entry box, a list, or the entry box of a list)
// holds now.
Auteur auteurDe(const QWidget& boite);

// The program writes the box, or its choice in a list, as `auteur`'s: its
// own (by default), or a value the navigator gave that it puts back (a row
// of his loaded again).
void ecrireBoite(QLineEdit& boite, const QString& texte, Auteur auteur = Auteur::Programme);
void choisirEntree(QComboBox& liste, int entree, Auteur auteur = Auteur::Programme);
// The navigator's edit being handled puts `texte` in the box instead (its
// filter's turn of it: "30,5" pasted is "30.5"): still his one edit, no write
// of the program's, so that his typing goes on where it stands.
void tournerEdition(QLineEdit& boite, const QString& texte);
// What the box holds is now `auteur`'s, as it stands: a value of one
// instant (`instant`, in the caller's own time key) when the program wrote it
// as such, as the dead reckoning of one minute.
void marquerAuteur(QWidget& boite, Auteur auteur, std::optional<qint32> instant = std::nullopt);
// The instant the value the box holds was written for; nothing when it was
// written for none, or the box changed since.
std::optional<qint32> instantDe(const QWidget& boite);
// Every entry box and list of a window that has just opened holds nobody's value.
void ouvrirBoites(QWidget& fenetre);

// How often the box changed since it was first followed: written by the
// program, and edited by the navigator. The keyboard coming back to a box
// learns from it whether the box changed while it was away, and how.
struct ChangementsBoite
{
    quint64 ecritures = 0;
    quint64 saisies = 0;
    bool operator==(const ChangementsBoite&) const = default;
};
ChangementsBoite changementsDe(const QWidget& boite);

// For its life, what is written into the box puts back the text it held
// before the edit being handled (a key or a paste the box refuses): neither
// that edit nor the writing changes who gave the box's value.
class EditionAnnulee
{
public:
    explicit EditionAnnulee(QLineEdit& boite);
    ~EditionAnnulee();
    EditionAnnulee(const EditionAnnulee&) = delete;
    EditionAnnulee& operator=(const EditionAnnulee&) = delete;

private:
    QWidget* boite_;
};
