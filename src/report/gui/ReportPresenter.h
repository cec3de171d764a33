#pragma once

struct ReportDocument;
struct ReportSettings;

// Where a printed report goes: the modal preview window in the application.
// Tests install a presenter of their own that keeps the pages instead of
// opening a window, as they do with the message service.
class ReportPresenter
{
public:
    virtual ~ReportPresenter() = default;
    virtual void present(const ReportDocument &document, const ReportSettings &settings);

    static ReportPresenter &instance();
    // Takes no ownership; nullptr restores the preview window.
    static void install(ReportPresenter *presenter);
};
