// The resource library's own object; the icon and fonts come in as compiled Qt resources.
namespace Quorvane {
int resourceLibraryAnchor = 0;
}
