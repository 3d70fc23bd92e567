#pragma once
// The host's display settings of layouts that modules ask about: whether a
// layout shows its paper and its printable area. A test sets the answers.
class CJwSettingsService {
public:
    // 1 when layouts show the paper as a sheet, else 0.
    int isLayoutPaperShown() const { return m_paperShown; }
    // 1 when layouts show the printable area of the paper, else 0.
    int isLayoutPrintableAreaShown() const { return m_printableAreaShown; }

    void setLayoutPaperShown(int answer) { m_paperShown = answer; }
    void setLayoutPrintableAreaShown(int answer) { m_printableAreaShown = answer; }
    void reset() { *this = CJwSettingsService(); }

private:
    int m_paperShown = 1;
    int m_printableAreaShown = 1;
};
