#pragma once
#include <QString>

#include "core/picture/Picture.h"
#include "core/store/DisplaySettings.h"
#include "gui/widgets/PressReporter.h"

namespace quillaro {

// A picture drawn over the whole box, stretched unless told to keep its
// proportions (whole, or filling the box cut); border none or the
// raised frame that marks the highlighted prize. A box without a picture
// shows its caption (the prize's name) instead, unless told not to; a box
// told to show it over its picture shows it on a plate across the picture's
// lower half. A
// picture still decoding shows nothing, and fills the box by itself once it
// is ready.
class PictureBox : public PressReporter {
    Q_OBJECT
public:
    enum class Border { None = 0, Raised = 2 };
    explicit PictureBox(QWidget* parent = nullptr);

    const Picture& picture() const { return picture_; }
    void setPicture(const Picture& picture);
    Border border() const { return border_; }
    void setBorder(Border border);
    const QString& caption() const { return caption_; }
    void setCaption(const QString& caption);
    bool captionShown() const { return captionShown_; }
    void setCaptionShown(bool shown);
    bool captionOverPicture() const { return captionOverPicture_; }
    void setCaptionOverPicture(bool over);
    // Whether the box shows its caption now: a caption, not told to hide it,
    // and no picture or told to show it over the picture.
    bool showsCaption() const {
        return (picture_.isEmpty() || captionOverPicture_) && captionShown_ && !caption_.isEmpty();
    }
    // Dimmed to half its brightness.
    bool dimmed() const { return dimmed_; }
    void setDimmed(bool dimmed);
    PictureFit fit() const { return fit_; }
    void setFit(PictureFit fit);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Picture picture_;
    Border border_ = Border::None;
    PictureFit fit_ = PictureFit::Stretch;
    QString caption_;
    bool captionShown_ = true;
    bool captionOverPicture_ = false;
    bool dimmed_ = false;
};

}  // namespace quillaro
