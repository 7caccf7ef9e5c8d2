/*
 * Shows the measurement's channels as a tree whose rows are painted here, not by the style. Each
 * channel row stores its TKanal pointer in a data role, and has one child "STAT<index>" row drawn
 * as that channel's statistics. Expanding or collapsing a channel row sets m_.Angezeigt for that
 * channel, selecting a row sets m_.AktKanal, and each change calls RepaintGraph. Optional
 * std::function callbacks feed state back to the owner. The mouse handlers turn a press on the
 * painted arrow into one toggle, and keep the release and the tree's own double click from
 * toggling again.
 */
#include "kanalbaum.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>

#include "malen.h"
#include "statistik.h"

namespace {
// A role one past Qt::UserRole. Channel rows and their statistics rows both store the same pointer
// in it, as a quintptr.
constexpr int KanalRolle = Qt::UserRole + 1;
}

TKanalBaum::TKanalBaum(TMessung& m, QWidget* parent) : QTreeWidget(parent), m_(m)
{
  setHeaderHidden(true);
  setColumnCount(1);
  setUniformRowHeights(false);
  setRootIsDecorated(true);
  // 14 px per level at 28 px rows: the same h/2 step that PfeilMitte and drawRow use, so painted
  // arrows line up with the tree's indentation.
  setIndentation(Zeilenhoehe / 2);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setFocusPolicy(Qt::ClickFocus);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setExpandsOnDoubleClick(true);
  setMouseTracking(true);
  connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* i) { ChannelTreeExpanded(i); });
  connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* i) { ChannelTreeCollapsed(i); });
  connect(this, &QTreeWidget::itemSelectionChanged, this, [this] { ChannelTreeSelectionChanged(); });
  connect(this, &QTreeWidget::itemClicked, this, [this] { ChannelTreeClick(); });
}

TKanal* TKanalBaum::KanalVon(const QTreeWidgetItem* item) const
{
  if (!item) return nullptr;
  // The integer is turned back into a pointer but returned only while m_.KanalIndex still lists
  // it. A row whose pointer m_ no longer knows yields null rather than that pointer.
  auto* k = reinterpret_cast<TKanal*>(item->data(0, KanalRolle).value<quintptr>());
  return m_.KanalIndex(k) >= 0 ? k : nullptr;
}

QTreeWidgetItem* TKanalBaum::ZeileVon(const TKanal* k) const
{
  // A full pre-order walk, so each lookup costs one pass over all rows. Statistics rows carry the
  // same pointer as their parent and must be skipped, or they could be returned. The const_cast is
  // needed because the iterator takes a non-const tree.
  for (QTreeWidgetItemIterator it(const_cast<TKanalBaum*>(this)); *it; ++it)
    if (!(*it)->text(0).startsWith("STAT") && KanalVon(*it) == k) return *it;
  return nullptr;
}

void TKanalBaum::RebuildChannelTree()
{
  // Expanding a shown row selects it; the current channel stays current all the same.
  const int aktuell = m_.AktKanal;
  // Expanding a row in AddChannelNode runs ChannelTreeExpanded, whose setCurrentItem changes
  // m_.AktKanal through the selection. The value taken before the first row goes in keeps each
  // later row's choice stable.
  aktuellBeimBau_ = aktuell;
  clear();
  for (int i = 0; i < m_.KanalAnzahl(); ++i)
    if (!ZeileVon(m_.Kanal(i))) AddChannelNode(nullptr, m_.Kanal(i));
  aktuellBeimBau_ = -2;
  if (QTreeWidgetItem* z = ZeileVon(m_.Kanal(aktuell))) setCurrentItem(z);
  // Keeps AktKanal inside the channel count. For example, 5 with three channels becomes 2, and it
  // becomes -1 with none.
  m_.AktKanal = aktuell < m_.KanalAnzahl() ? aktuell : m_.KanalAnzahl() - 1;
}

namespace {
// Collapses the row and its whole subtree, including source rows that were expanded while they
// were being added.
void Zuklappen(QTreeWidgetItem* z)
{
  z->setExpanded(false);
  for (int i = 0; i < z->childCount(); ++i) Zuklappen(z->child(i));
}
}  // namespace

void TKanalBaum::AddChannelNode(QTreeWidgetItem* parent, TKanal* k)
{
  auto* zeile = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
  zeile->setText(0, Q(k->GetName()));
  zeile->setData(0, KanalRolle, QVariant::fromValue(reinterpret_cast<quintptr>(k)));
  // A width of 0 leaves the width to the view. Because uniformRowHeights is off, the statistics
  // row below can be ten times as tall (280 px).
  zeile->setSizeHint(0, QSize(0, Zeilenhoehe));
  zeile->setToolTip(0, Q(k->GetName() + " [" + k->GetEinheit() + "]"));
  const int index = m_.KanalIndex(k);
  auto* stat = new QTreeWidgetItem(zeile);
  // The text is how every other method recognises a statistics row and gets its index back with
  // mid(4). For example, "STAT12" gives 12.
  stat->setText(0, "STAT" + QString::number(index));
  stat->setData(0, KanalRolle, QVariant::fromValue(reinterpret_cast<quintptr>(k)));
  stat->setSizeHint(0, QSize(0, 10 * Zeilenhoehe));
  // Recursion adds a sum channel's sources as child rows. A source already in the tree, or unknown
  // to m_, is left out.
  for (TKanal* u : k->Unterkanaele)
    if (m_.KanalIndex(u) >= 0 && !ZeileVon(u)) AddChannelNode(zeile, u);
  // Expanding shows the channel, as a click on the arrow would.
  const int aktuell = aktuellBeimBau_ != -2 ? aktuellBeimBau_ : m_.AktKanal;
  // The index >= 0 test guards the Angezeigt lookup.
  if (index == aktuell || (index >= 0 && m_.Angezeigt[size_t(index)]))
    zeile->setExpanded(true);
  else
    Zuklappen(zeile);
}

void TKanalBaum::ChannelTreeExpanded(QTreeWidgetItem* item)
{
  TKanal* k = KanalVon(item);
  if (!k) return;
  // In single selection mode this also selects the row, so ChannelTreeSelectionChanged makes the
  // expanded channel current.
  setCurrentItem(item);
  // The index is non-negative here, because KanalVon only returns channels that m_ lists.
  m_.Angezeigt[size_t(m_.KanalIndex(k))] = true;
  // Each callback may be unset, so it is tested before the call.
  if (RepaintGraph) RepaintGraph();
}

void TKanalBaum::ChannelTreeCollapsed(QTreeWidgetItem* item)
{
  TKanal* k = KanalVon(item);
  if (!k) return;
  // Collapsing leaves the current channel unchanged.
  m_.Angezeigt[size_t(m_.KanalIndex(k))] = false;
  if (RepaintGraph) RepaintGraph();
}

void TKanalBaum::ChannelTreeSelectionChanged()
{
  const auto sel = selectedItems();
  if (sel.isEmpty()) return;
  // A selected statistics row carries its parent's pointer, so selecting it also makes that
  // channel current.
  m_.AktKanal = m_.KanalIndex(KanalVon(sel.first()));
  if (RepaintGraph) RepaintGraph();
}

void TKanalBaum::ChannelTreeClick()
{
  // Statistics clicks count only while the edge display callback exists and reports true.
  if (!FlankenAnzeige || !FlankenAnzeige()) return;
  int index = -1;
  for (QTreeWidgetItemIterator it(this); *it; ++it) {
    QTreeWidgetItem* z = *it;
    if (z->isSelected() && z->text(0).contains("STAT")) {
      // The statistics row is deselected and its channel row made current. The index is still read
      // from the statistics row's text, up to 10 digits after "STAT"; text that doesn't parse
      // leaves index at -1, and nothing happens.
      z->setSelected(false);
      if (z->parent()) setCurrentItem(z->parent());
      bool ok = false;
      const int i = z->text(0).mid(4, 10).toInt(&ok);
      if (ok) index = i;
      break;
    }
  }
  if (index >= 0) {
    m_.AktKanal = index;
    if (StatistikGeklickt) StatistikGeklickt(index);
  }
}

// Ignored keys propagate to the parent widgets, so the window's keys keep working while the tree
// has focus.
void TKanalBaum::keyPressEvent(QKeyEvent* e) { e->ignore(); }
void TKanalBaum::keyReleaseEvent(QKeyEvent* e) { e->ignore(); }

namespace {
// The arrow is 8 px across.
constexpr int PfeilGroesse = 4;  // half the arrow's width

// Counts ancestors: 0 for a top-level row, 1 for a source under a sum channel.
int Ebene(const QTreeWidgetItem* item)
{
  int ebene = 0;
  for (const QTreeWidgetItem* z = item->parent(); z; z = z->parent()) ++ebene;
  return ebene;
}

// The centre of the expand arrow of a row `zeile` at depth `ebene` (0 for top-level rows).
QPoint PfeilMitte(const QRect& zeile, int ebene)
{
  const int h = zeile.height();
  // With h = 28, a top-level arrow is centred at left+14, top+14, and one level deeper at left+28.
  return {zeile.left() + (h / 2) * (ebene + 1), zeile.top() + h / 2};
}

// Where a click hits the arrow: its width with a small margin, the row's height.
QRect PfeilFeld(const QRect& zeile, int ebene)
{
  const QPoint c = PfeilMitte(zeile, ebene);
  const int rand = PfeilGroesse + 3;
  // Margin 7 gives a 15 px wide strip. At depth 0 with left 0, it runs from x 7 to 21.
  return QRect(c.x() - rand, zeile.top(), 2 * rand + 1, zeile.height());
}
}  // namespace

QTreeWidgetItem* TKanalBaum::PfeilZeile(const QPoint& pos) const
{
  QTreeWidgetItem* item = itemAt(pos);
  // Statistics rows and rows without a listed channel have no arrow.
  if (!item || item->text(0).startsWith("STAT") || !KanalVon(item)) return nullptr;
  // The row as drawRow gets it: from the tree's left edge over the whole width.
  const QRect r = visualItemRect(item);
  const QRect zeile(-horizontalOffset(), r.top(), viewport()->width(), r.height());
  // PfeilMitte adds the depth itself, so the row has to start at the tree's edge; starting at the
  // item's indented rectangle would shift the strip by the indentation.
  return PfeilFeld(zeile, Ebene(item)).contains(pos) ? item : nullptr;
}

void TKanalBaum::mousePressEvent(QMouseEvent* e)
{
  if (e->button() == Qt::LeftButton) {
    if (QTreeWidgetItem* item = PfeilZeile(e->position().toPoint())) {
      // The toggle emits itemExpanded or itemCollapsed, whose handlers update Angezeigt and
      // repaint. Accepting and returning keeps the base class from selecting or toggling on this
      // press.
      item->setExpanded(!item->isExpanded());
      e->accept();
      return;
    }
  }
  // Every other press goes to the base class, which handles selection and the itemClicked that
  // ends in ChannelTreeClick.
  QTreeWidget::mousePressEvent(e);
}

void TKanalBaum::mouseReleaseEvent(QMouseEvent* e)
{
  // The press toggled already; the tree's own release must not toggle again.
  if (e->button() == Qt::LeftButton && PfeilZeile(e->position().toPoint())) {
    e->accept();
    return;
  }
  QTreeWidget::mouseReleaseEvent(e);
}

void TKanalBaum::mouseDoubleClickEvent(QMouseEvent* e)
{
  // The second press of a double click on the arrow toggles once more, like a second click.
  if (e->button() == Qt::LeftButton && PfeilZeile(e->position().toPoint())) {
    // Sending it to mousePressEvent toggles the row back, so a double click on the arrow acts like
    // two clicks. The base double click, which expands on its own, is never reached there.
    mousePressEvent(e);
    return;
  }
  QTreeWidget::mouseDoubleClickEvent(e);
}

void TKanalBaum::drawRow(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const
{
  const QTreeWidgetItem* item = itemFromIndex(i);
  const QRect r = o.rect;
  // Returns before save, so no save is left unbalanced.
  if (!item) return;
  p->save();
  if (item->text(0).startsWith("STAT")) {
    bool ok = false;
    const int index = item->text(0).mid(4).toInt(&ok);
    if (ok && m_.Kanal(index)) {
      // A missing StatistikAusstehend counts as not pending, and a missing StatistikUngueltig
      // counts as valid.
      PaintStats(m_, index, *p, r, index == m_.AktKanal,
                 StatistikAusstehend && StatistikAusstehend(index),
                 !(StatistikUngueltig && StatistikUngueltig(index)));
    } else {
      // Text that doesn't parse, or an index with no channel, gives a blank white row.
      p->fillRect(r, Qt::white);
    }
    p->restore();
    return;
  }
  TKanal* k = KanalVon(item);
  if (!k) {
    // Restored before the base call, so the default painting starts from the caller's painter
    // state.
    p->restore();
    QTreeWidget::drawRow(p, o, i);
    return;
  }
  p->fillRect(r, QFarbe(k->Farbe));
  // The expand arrow, outlined in black under white.
  const int ebene = Ebene(item);
  const int h = r.height(), s = PfeilGroesse;
  const QPoint c = PfeilMitte(r, ebene);
  QPolygon pfeil;
  // Expanded: a downward triangle 8 px wide and 4 px tall; with c = (14,14) its points are
  // (10,12), (18,12) and (14,16). Collapsed: a right-pointing triangle 4 px wide and 8 px tall.
  if (item->isExpanded())
    pfeil << QPoint(c.x() - s, c.y() - s / 2) << QPoint(c.x() + s, c.y() - s / 2) << QPoint(c.x(), c.y() + s / 2);
  else
    pfeil << QPoint(c.x() - s / 2, c.y() - s) << QPoint(c.x() - s / 2, c.y() + s) << QPoint(c.x() + s / 2, c.y());
  p->setBrush(Qt::NoBrush);
  p->setPen(Qt::black);
  // The black copy, one pixel right and down, is drawn first so the white outline lies on top of
  // it.
  p->drawPolygon(pfeil.translated(1, 1));
  p->setPen(Qt::white);
  p->drawPolygon(pfeil);
  // The name, white with a dark shadow.
  QFont f = GraphSchrift(13);
  f.setBold(item->isSelected());
  p->setFont(f);
  // The name starts one indentation step past the arrow centre plus 4 px: 28/2*2+4 = 32 for a
  // top-level row.
  const int x = r.left() + (h / 2) * (ebene + 2) + 4;
  // A baseline that centres ascent and descent in the row height.
  const int y = r.top() + (h + QFontMetrics(f).ascent() - QFontMetrics(f).descent()) / 2;
  p->setPen(Qt::black);
  p->drawText(x + 1, y + 1, item->text(0));
  p->setPen(Qt::white);
  p->drawText(x, y, item->text(0));
  p->restore();
}
