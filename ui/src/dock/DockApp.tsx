import {
  Fragment,
  useCallback,
  useEffect,
  useLayoutEffect,
  useMemo,
  useRef,
  useState,
  type DragEvent,
  type KeyboardEvent,
} from 'react';
import {
  dockSetExpanded,
  openExternal,
  pinLaunch,
  pinsList,
  pinsRemove,
  pinsReorder,
  pinsUpdate,
  settingsGet,
  settingsSet,
} from '../bridge/commands';
import { onEdgeEnter, onFocusRibbon, onOutsideChange, onTrayToggle, type Unlisten } from '../bridge/events';
import { currentHost } from '../bridge/host';
import { pickFiles, pickFolder } from '../bridge/pickers';
import { DEFAULT_SETTINGS, type Pin, type ScanEntry, type Settings } from '../bridge/types';
import { detectLocale, rememberLocale } from '../i18n/locale';
import { translate, type Translate } from '../i18n/translate';
import { MAKER_PAGES } from '../links';
import { applyScale } from '../look/scale';
import { applyTheme, followSystemTheme } from '../look/theme';
import { AddPanel } from '../panels/AddPanel';
import { addTargets } from '../panels/addTargets';
import { SettingsPanel } from '../panels/SettingsPanel';
import { anyOpen, closeOnEscape, closeOnPress, pressPlace, type Closable, type OpenThings } from './closingRules';
import { pathsOfDrop } from './droppedPaths';
import { groupPins, MOST_PILLS, PIN_KINDS } from './groupPins';
import { hoverIntensity } from './hoverIntensity';
import { launchToast } from './launchToast';
import { panelAnchor } from './panelAnchor';
import { PinMenu, type MenuState } from './PinMenu';
import { PinPill } from './PinPill';
import { moveWithinGroup, pinIds, slotAt } from './reorderPins';
import { ribbonKey } from './ribbonKeys';
import { Divider, RibbonTools } from './RibbonTools';
import { Toast } from './Toast';
import { usePanelSignal } from './usePanelSignal';
import { useRibbonHeight } from './useRibbonHeight';
import { useToast } from './useToast';
import { groupMiddles, usePillDrag } from './usePillDrag';
import { useRunningPins } from './useRunningPins';

// Window and panel reports are fire-and-forget; a failure has nothing to show.
const ignore = () => {};

function applyLook(settings: Settings): void {
  applyTheme(settings.theme);
  applyScale(settings.uiScale);
}

/** The dock: the ribbon of pins with its panels, context menu and toast. */
export function DockApp() {
  const [pins, setPins] = useState<Pin[]>([]);
  const [settings, setSettings] = useState<Settings>(DEFAULT_SETTINGS);
  const [locale, setLocale] = useState<string>(detectLocale);
  // A hosted page waits for the backend's reveal; a preview shows at once.
  const [shown, setShown] = useState(() => currentHost() === undefined);
  const [hovered, setHovered] = useState<number | null>(null);
  const [menu, setMenu] = useState<MenuState | null>(null);
  const [renameText, setRenameText] = useState<string | null>(null);
  const [settingsOpen, setSettingsOpen] = useState(false);
  const [addOpen, setAddOpen] = useState(false);
  const { toast, showToast } = useToast();
  const ribbon = useRef<HTMLElement>(null);
  // Bumped by the reveal shortcut; the first pill takes the focus once the ribbon shows.
  const [focusRequest, setFocusRequest] = useState(0);
  const running = useRunningPins(shown, pins);
  const latestPins = useRef(pins);
  latestPins.current = pins;
  const vertical = settings.edge !== 'top';

  const t: Translate = useCallback((key, values) => translate(locale, key, values), [locale]);
  const menuOpen = menu !== null;
  const open: OpenThings = useMemo(
    () => ({ menu: menuOpen, add: addOpen, settings: settingsOpen }),
    [menuOpen, addOpen, settingsOpen],
  );
  const anyPanel = anyOpen(open);

  const repeatOpenPanel = usePanelSignal(anyPanel);
  const { height: ribbonHeight, measure } = useRibbonHeight(ribbon);

  const close = useCallback((closing: Closable[]) => {
    if (closing.includes('menu')) {
      setMenu(null);
      setRenameText(null);
    }
    if (closing.includes('add')) setAddOpen(false);
    if (closing.includes('settings')) setSettingsOpen(false);
  }, []);

  const adopt = useCallback((loaded: Settings) => {
    setSettings(loaded);
    setLocale(loaded.locale);
    applyLook(loaded);
  }, []);

  const reloadPins = useCallback(() => pinsList().then(setPins, ignore), []);

  // A failed save leaves the file as it was: show what it holds rather than a false order.
  const saveOrder = useCallback((ordered: Pin[]) => pinsReorder(pinIds(ordered)).catch(reloadPins), [reloadPins]);

  const drag = usePillDrag({ ribbon, pins, vertical, setPins, onReordered: saveOrder });

  useEffect(() => {
    let live = true;
    Promise.all([pinsList(), settingsGet()]).then(([loadedPins, loadedSettings]) => {
      if (!live) return;
      setPins(loadedPins);
      adopt(loadedSettings);
    }, ignore);
    return () => {
      live = false;
    };
  }, [adopt]);

  // The edge watcher (in preview, its stand-in) hides the ribbon after the pointer has left:
  // it sees the pointer wherever it goes and knows when a panel is open, so the page keeps
  // no countdown of its own and follows tray-toggle false.
  useEffect(() => {
    const reveal = () => {
      repeatOpenPanel();
      setShown(true);
    };
    const subscriptions = [
      onEdgeEnter(reveal),
      onTrayToggle((payload) => {
        if (payload === 'settings') {
          reveal();
          setSettingsOpen(true);
        } else if (payload === true) {
          reveal();
        } else if (payload === false) {
          setShown(false);
        } else {
          setShown((wasShown) => !wasShown);
        }
      }),
      // Another program changed what the page holds a copy of, or closed the panel. Subscribed
      // in the same turn as the first read above, so no change can fall between the two.
      onFocusRibbon(() => {
        reveal();
        setFocusRequest((request) => request + 1);
      }),
      onOutsideChange((what) => {
        if (what === 'pins') void reloadPins();
        else if (what === 'settings') settingsGet().then(adopt, ignore);
        else if (what === 'panel-closed') close(['menu', 'add', 'settings']);
      }),
    ].map((subscribed) => subscribed.catch((): Unlisten => ignore));
    return () => {
      for (const subscribed of subscriptions) void subscribed.then((unlisten) => unlisten());
    };
  }, [repeatOpenPanel, adopt, close, reloadPins]);

  useEffect(() => {
    if (focusRequest === 0) return;
    // The first button is the first pill, or the quick-add button of an empty dock.
    ribbon.current?.querySelector<HTMLElement>('button')?.focus({ preventScroll: true });
  }, [focusRequest]);

  useEffect(() => followSystemTheme(settings.theme), [settings.theme]);

  useLayoutEffect(measure, [measure, shown, pins, settings.uiScale, settings.edge, locale]);

  // Escape closes the innermost open thing; with nothing open it hides the dock, as moving
  // the pointer away would.
  useEffect(() => {
    if (!shown && !anyPanel) return;
    const onKeyDown = (event: globalThis.KeyboardEvent) => {
      if (event.key !== 'Escape') return;
      const closing = closeOnEscape(open);
      if (closing) {
        close([closing]);
        return;
      }
      (document.activeElement as HTMLElement | null)?.blur();
      setShown(false);
      dockSetExpanded(false).catch(ignore);
    };
    window.addEventListener('keydown', onKeyDown);
    return () => window.removeEventListener('keydown', onKeyDown);
  }, [shown, anyPanel, open, close]);

  useEffect(() => {
    if (!anyPanel) return;
    const onPointerDown = (event: PointerEvent) => close(closeOnPress(open, pressPlace(event.target)));
    window.addEventListener('pointerdown', onPointerDown);
    return () => window.removeEventListener('pointerdown', onPointerDown);
  }, [anyPanel, open, close]);

  const launch = (pin: Pin) => {
    if (drag.clickEndsDrag()) return;
    pinLaunch(pin.id).then((outcome) => {
      const lines = launchToast(outcome, pin.label, t);
      if (lines) showToast(lines.main, lines.sub);
    }, ignore);
  };

  const openMenu = (pin: Pin, x: number, y: number) => {
    setRenameText(null);
    setMenu({ pin, x, y });
  };

  const onRibbonKey = (event: KeyboardEvent<HTMLElement>) => {
    const pills = Array.from(event.currentTarget.querySelectorAll<HTMLElement>('.ov-pill'));
    const current = pills.indexOf(event.target as HTMLElement);
    if (current < 0) return;
    const action = ribbonKey(event.key, event.shiftKey, vertical, current, pills.length);
    if (action === null) return;
    event.preventDefault();
    if (action === 'menu') {
      const pin = pins.find((p) => p.id === pills[current].dataset.pinId);
      const box = pills[current].getBoundingClientRect();
      if (pin) openMenu(pin, box.left, box.bottom);
    } else {
      pills[action.focus].focus();
    }
  };

  // A drop of files from the file manager pins each where it was let go, in its own group.
  // A drop that holds no path is refused. The entry accepts too: WebKitGTK tells of it once the
  // drag's data has come, and a pointer that stops there sends no dragover before the drop.
  const acceptDrag = (event: DragEvent<HTMLElement>) => {
    event.preventDefault();
    event.dataTransfer.dropEffect = 'copy';
  };

  const onDrop = (event: DragEvent<HTMLElement>) => {
    event.preventDefault();
    const element = ribbon.current;
    const at = vertical ? event.clientY : event.clientX;
    // Measured at the drop: once the new pins are in, the pills move.
    const slotOfKind = new Map(
      PIN_KINDS.map((kind) => [kind, element ? slotAt(groupMiddles(element, kind, '', vertical), at) : Infinity]),
    );
    void pathsOfDrop(event.dataTransfer).then(async (paths) => {
      if (paths.length === 0) {
        showToast(t('drop.noPath'), t('drop.noPathSub'));
        return;
      }
      const created = await addTargets(paths);
      if (created.length === 0) {
        showToast(t('drop.failed'), paths.join('\n'));
        return;
      }
      let placed = [...latestPins.current, ...created];
      created.forEach((pin, i) => {
        const earlierOfKind = created.slice(0, i).filter((other) => other.kind === pin.kind).length;
        placed = moveWithinGroup(placed, pin.id, (slotOfKind.get(pin.kind) ?? Infinity) + earlierOfKind);
      });
      setPins(placed);
      void saveOrder(placed);
    });
  };

  const commitRename = () => {
    if (!menu || renameText === null) return;
    const { pin } = menu;
    const label = renameText.trim();
    close(['menu']);
    if (label === '' || label === pin.label) return;
    const renamed = { ...pin, label };
    pinsUpdate(renamed).then(
      () => setPins((current) => current.map((p) => (p.id === pin.id ? renamed : p))),
      ignore,
    );
  };

  const unpin = () => {
    if (!menu) return;
    const { pin } = menu;
    close(['menu']);
    pinsRemove(pin.id).then(
      () => setPins((current) => current.filter((p) => p.id !== pin.id)),
      ignore,
    );
  };

  const openAdd = () => {
    setSettingsOpen(false);
    setAddOpen(true);
  };

  const toggleAdd = () => (addOpen ? close(['add']) : openAdd());

  const toggleSettings = () => {
    if (settingsOpen) {
      close(['settings']);
    } else {
      setAddOpen(false);
      setSettingsOpen(true);
    }
  };

  const appendPins = async (targets: string[]) => {
    const created = await addTargets(targets);
    if (created.length > 0) setPins((current) => [...current, ...created]);
  };

  const pickItem = (entry: ScanEntry) => {
    setAddOpen(false);
    void appendPins([entry.target]);
  };

  const browse = (pick: () => Promise<string[]>) => {
    setAddOpen(false);
    pick().then(appendPins, ignore);
  };

  const changeSettings = (next: Settings) => {
    setSettings(next);
    setLocale(next.locale);
    applyLook(next);
    rememberLocale(next.locale);
    settingsSet(next).catch(ignore);
  };

  const ribbonClass = [
    'ov-ribbon',
    vertical && `ov-edge-${settings.edge}`,
    shown && 'ov-show',
  ]
    .filter(Boolean)
    .join(' ');
  const anchor = panelAnchor(settings.edge, ribbonHeight);

  return (
    <>
      <nav
        ref={ribbon}
        className={ribbonClass}
        role="toolbar"
        aria-label="Ostavel"
        aria-orientation={vertical ? 'vertical' : 'horizontal'}
        onPointerLeave={() => setHovered(null)}
        onKeyDown={onRibbonKey}
        onDragEnter={acceptDrag}
        onDragOver={acceptDrag}
        onDrop={onDrop}
      >
        {pins.length === 0 ? (
          <button type="button" className="ov-empty ov-empty-cta" onClick={openAdd}>
            {t('pin.emptyQuick')}
          </button>
        ) : (
          // A divider separates a group from the one before it, so none opens the ribbon.
          groupPins(pins, MOST_PILLS).map((group, order) => (
            <Fragment key={group.kind}>
              {order > 0 && <Divider />}
              <div className="ov-group">
                {group.pins.map((pin, i) => (
                  <PinPill
                    key={pin.id}
                    pin={pin}
                    index={group.firstIndex + i}
                    intensity={hoverIntensity(group.firstIndex + i, hovered)}
                    running={running.has(pin.id)}
                    runningText={t('pin.running')}
                    dragging={drag.draggingId === pin.id}
                    onHover={setHovered}
                    onPressDown={drag.onPillPointerDown}
                    onLaunch={launch}
                    onMenu={openMenu}
                  />
                ))}
              </div>
            </Fragment>
          ))
        )}
        {pins.length > MOST_PILLS && (
          <span className="ov-more" role="note">
            {t('pin.someShown', { shown: MOST_PILLS, total: pins.length.toLocaleString(locale) })}
          </span>
        )}
        <RibbonTools
          t={t}
          addOpen={addOpen}
          settingsOpen={settingsOpen}
          onAdd={toggleAdd}
          onSettings={toggleSettings}
          onStore={() => openExternal(MAKER_PAGES.store).catch(ignore)}
        />
      </nav>
      {settingsOpen && (
        <SettingsPanel
          settings={settings}
          t={t}
          style={anchor}
          onChange={changeSettings}
          onClose={() => close(['settings'])}
          onDonate={() => openExternal(MAKER_PAGES.donate).catch(ignore)}
        />
      )}
      {addOpen && (
        <AddPanel
          t={t}
          style={anchor}
          onPickItem={pickItem}
          onBrowseFiles={() => browse(pickFiles)}
          onBrowseFolder={() => browse(pickFolder)}
        />
      )}
      {menu && (
        <PinMenu
          menu={menu}
          renameText={renameText}
          t={t}
          onRenameText={setRenameText}
          onCommitRename={commitRename}
          onUnpin={unpin}
          onClose={() => close(['menu'])}
        />
      )}
      <Toast toast={toast} />
    </>
  );
}
