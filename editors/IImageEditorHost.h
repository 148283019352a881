// What the image actions need of the image editor: its picture copy, its
// working component and the crop view's layout of it.
#pragma once

#include <memory>

class RBitmapImage;
class RComponentDocument;

class IImageEditorHost
{
public:
    virtual ~IImageEditorHost() = default;
    // The editor's 24-bit copy of the picture (owned by the editor).
    virtual RBitmapImage* GetImageCopy() = 0;
    virtual RComponentDocument* GetWorkingComponent() = 0;
    // The editor keeps image as its copy and tells its page.
    virtual void ReplaceImage(std::unique_ptr<RBitmapImage> image) = 0;
    // The copy becomes a fresh copy of the working component's picture.
    virtual void RefreshImage() = 0;
    // The crop view's scale of the picture, 1 without a crop view.
    virtual float GetImageScale() const = 0;
    // The crop view lays the picture out again and repaints.
    virtual void RelayoutImage() = 0;
};
