#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/EnginePlugin.h"
#include "platform/engine/FieldsFwd.h"

namespace sluice {

class InputField;
class Text;

// The map's band after the ten themes: the player's own levels (core/PlayerLevels.h) a page at a
// time, each played by a press, edited, shared or deleted (after a question); a Make button that
// opens the editor on a new level of an open theme or a copy of one of the hundred, and an
// import field.
class MyLevelsBand : public Component {
  public:
    // Remembers, across the scene load that ends a run of a player's level or the editor, that
    // the map is to open again on this band.
    struct Return : EnginePlugin {
        bool openMap = false;
        int page = 0;
    };

    Node* rowTemplate = nullptr;  // copied once per row of a page, switched off itself
    int rowsPerPage = 6;
    float rowHeight = 150;  // layout units
    Node* emptyLine = nullptr;
    Text* pageText = nullptr;
    Node* previousPage = nullptr;
    Node* nextPage = nullptr;
    Text* said = nullptr;  // what the last action did, in a sentence
    InputField* importPath = nullptr;
    Node* makePanel = nullptr;
    InputField* copyNumber = nullptr;
    std::vector<Node*> makeThemes;  // one button per theme, theme 0 first
    Node* deletePanel = nullptr;
    Text* deleteName = nullptr;
    Node* exportPanel = nullptr;
    InputField* exportFolder = nullptr;
    Text* exportName = nullptr;
    Node* shortcut = nullptr;  // the map's button down to this band, shown while it is far

    // Lists the folder again and shows the current page.
    void Refresh();
    void NextPage();
    void PreviousPage();
    // Row k of the page (0 at the top).
    void PlayRow(int row);
    void EditRow(int row);
    void AskDelete(int row);
    void ConfirmDelete();
    void CancelDelete();
    void AskExport(int row);
    void ExportTyped();
    void CloseExport();
    void ImportTyped();
    void OpenMake();
    void CloseMake();
    void MakeNew(int theme);
    void MakeCopy();
    // The map opened on this band (after a run of a player's level, or from the editor).
    void ShowBand();
    // The open map scrolled down to this band.
    void ScrollToBand();

    void Start() override;
    void OnEnable() override;
    void Update() override;
    static void Declare(Fields<MyLevelsBand>& f);

  private:
    struct Shown {
        std::string file;
        std::string name;
    };
    void Say(const std::string& textId, long long n = -1);
    std::string FileOfRow(int row) const;
    bool ImportFile(const std::string& path, const std::string& label);
    std::vector<Node*> rows;
    std::vector<Shown> shown;  // the current page's levels, row by row
    int page = 0;
    int pages = 1;
    std::string pendingDelete, pendingExport;
};

}  // namespace sluice
