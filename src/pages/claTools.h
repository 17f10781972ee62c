#pragma once

#include "pages/claTool.h"
#include "platform/OneBasedList.h"

#include <QColor>

#include <memory>

class EditorHost;
class QPainter;
class ToolsHost;

// The tool palette: a strip of tool buttons from which new objects are dragged onto the editing
// canvas, refilled on every selection change by the BuildTools event of the shown page, area or
// item. It shows as many tools as fit, a previous arrow at the left end and a next arrow right
// behind the last shown tool. Hit tests use the layout of the last drawing. Coordinates are the
// palette canvas's own.
class claTools
{
public:
    // The strip's background grey.
    static constexpr QRgb Grey = 0x9D9D9D;

    virtual ~claTools() = default;

    // The canvas events. A press never takes the drag or release that follow it.
    virtual bool Event_MouseDown(int32_t x, int32_t y);
    virtual void Event_MouseExit();
    virtual void Event_MouseEnter();
    virtual void Event_MouseMove(int32_t x, int32_t y);
    virtual void Event_Paint(QPainter& g);
    // Removes every tool; the shown page of tools stays.
    virtual void ResetTools();
    virtual void AddTool(std::unique_ptr<claTool> tool);
    // Lays the strip out at once and has the canvas draw it.
    virtual void Refresh();
    // Lights the next (step 1) or previous (step -1) tool for the keyboard, turning the page
    // when it lies on another; with no tool lit, the first shown one.
    void MoveKeyboardTool(int32_t step);

    OneBasedList<std::shared_ptr<claTool>> Tool;
    // The shown page of tools, 0 for the first.
    int32_t Page = 0;
    // The tool under the pointer, drawn lit.
    std::shared_ptr<claTool> SelectedTool;
    int32_t NextButtonPos = 0;
    int32_t ItemsPerPage = 0;
    // The pointer is over an arrow that can page.
    bool PrevButton = false;
    bool NextButton = false;
    // Left x of each tool's cell from the last drawing, parallel to Tool; 0 for one never shown.
    OneBasedList<int32_t> ToolPos;
    int32_t PrevButtonPos = 0;
    // Index in Tool of the first shown tool.
    int32_t StartFrom = 0;
    // The canvas showing the palette, with the tooltip carrier.
    ToolsHost* Host = nullptr;
    // The editing canvas of the same window.
    EditorHost* Editor = nullptr;

private:
    // The sizes of the strip's pictures: NW x NH of the arrows, TW x TH of the button faces.
    struct Sizes
    {
        int32_t NW;
        int32_t NH;
        int32_t TW;
        int32_t TH;
    };
    static Sizes PictureSizes();

    void Update(QPainter& g);
    // The positions Update draws at, recorded for the hit tests.
    void Layout();
    void SetSelection(int32_t x, int32_t y);
    void SetHelpTag(const QString& text, int32_t x, int32_t width);
    // Index of the last tool shown from StartFrom on.
    int32_t LastShown() const;
    bool HasNextPage() const;
    bool InsideHeight(int32_t y) const;
};
