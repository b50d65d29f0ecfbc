// The platform layer grows here: Canvas, dialog templates, entry fields, message boxes.
namespace kalvora::platform {}
